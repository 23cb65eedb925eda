// CP932 text at the boundary to Qt: round trips, bytes that do not decode,
// characters that do not encode, and exact bytes kept by the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/vcl/text.h"
#include "platform/vcl/peer.h"
#include "platform/vcl/vcl.h"

namespace {

using vcl::String;

struct DecodeCase {
    String bytes;
    std::u16string text;
};

TEST(Cp932Text, DecodesAndEncodesBackUnchanged) {
    const DecodeCase cases[] = {
        {"abc", u"abc"},
        {"\x83\x5C", u"ソ"},        // 0x5C as trail byte
        {"\x95\x5C\x5C", u"表\\"},  // and a real backslash after it
        {"\xB1\xDF\xA1", u"ｱﾟ｡"},   // half-width katakana
        {"\x81\x40", u"\u3000"},    // ideographic space
        {"\x82\xA0\x0D\x0A", u"あ\r\n"},
        {"\x83\x4C\x83\x62\x83\x5C\x83\x93", u"キッソン"},
    };
    for (const DecodeCase& c : cases) {
        const QString decoded = vcl::ToQString(c.bytes);
        EXPECT_EQ(decoded, QString::fromStdU16String(c.text)) << c.bytes;
        EXPECT_EQ(vcl::FromQString(decoded), c.bytes);
    }
}

TEST(Cp932Text, BytesThatDoNotDecodeShowAsReplacementCharacters) {
    const DecodeCase cases[] = {
        {"a\x80z", u"a\uFFFDz"},       {"a\xA0z", u"a\uFFFDz"}, {"a\xFDz", u"a\uFFFDz"},
        {"\xFE\xFF", u"\uFFFD\uFFFD"}, {"a\x83", u"a\uFFFD"},  // lead byte at the end
        {"\x83 b", u"\uFFFD b"},     // lead byte before a byte that is no trail
        {"\x85\x40z", u"\uFFFD@z"},  // an unassigned pair
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(vcl::ToQString(c.bytes), QString::fromStdU16String(c.text)) << c.bytes;
}

TEST(Cp932Text, CharactersCp932CannotHoldBecomeQuestionMarks) {
    EXPECT_EQ(vcl::FromQString(QString::fromStdU16String(u"a€b")), "a?b");
    EXPECT_EQ(vcl::FromQString(QString::fromStdU16String(u"x\U0001F600y")),
              "x?y");  // one ? for a surrogate pair
    EXPECT_EQ(vcl::FromQString(QString::fromStdU16String(u"\uFFFD")), "?");
}

TEST(Cp932Text, CharactersWithTwoByteFormsComeBackInOneForm) {
    // Why the controls keep the bytes they were given.
    EXPECT_EQ(vcl::FromQString(vcl::ToQString("\xED\x40")), "\xFA\x5C");
    EXPECT_EQ(vcl::FromQString(vcl::ToQString("\x87\x90")), "\x81\xE0");
}

class ControlText : public testing::Test {
protected:
    vcl::TForm form{"Form1"};
    QLineEdit* EditWidget(const char* name) {
        return form.Peer().widget->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
};

TEST_F(ControlText, ControlsHandBackTheExactBytesTheyWereGiven) {
    const String nec = "\xED\x40\x87\x90";  // NEC-selected IBM extension, NEC special
    vcl::TEdit edit(form, "Edit1");
    vcl::TButton button(form, "Button1");
    vcl::TLabel label(form, "Label1");
    vcl::TCheckBox check(form, "CheckBox1");
    vcl::TListBox list(form, "ListBox1");
    vcl::TComboBox combo(form, "ComboBox1");
    edit.SetText(nec);
    button.SetCaption(nec);
    label.SetCaption(nec);
    check.SetCaption(nec);
    list.Add(nec);
    combo.Add(nec);
    combo.SetItemIndex(0);
    form.SetCaption(nec);
    EXPECT_EQ(edit.Text(), nec);
    EXPECT_EQ(button.Caption(), nec);
    EXPECT_EQ(label.Caption(), nec);
    EXPECT_EQ(check.Caption(), nec);
    EXPECT_EQ(list.Item(0), nec);
    EXPECT_EQ(list.Items(), std::vector<String>{nec});
    EXPECT_EQ(combo.Text(), nec);
    EXPECT_EQ(form.Caption(), nec);
    EXPECT_EQ(EditWidget("Edit1")->text(), QString::fromStdU16String(u"纊≒"));
}

TEST_F(ControlText, AnEditHoldsATextOfAnyLength) {
    // A Windows edit without a length limit holds what it is given; Qt's
    // default limit is 32767 characters.
    vcl::TEdit edit(form, "Edit1");
    String words;
    for (int i = 0; i < 20000; ++i) words += "\x82\xA0";  // あ
    words += "\r\n\x01" + String(20000, 'x');
    edit.SetText(words);
    EXPECT_EQ(edit.Text().size(), words.size());
    EXPECT_TRUE(edit.Text() == words);
}

// An edit in a window not on the screen lays out no text (the slots spin
// behind the splash); it takes its text when shown, or when the program
// reads the edit, and hands back the same bytes throughout.
TEST_F(ControlText, AnEditOfAHiddenWindowTakesItsTextWhenShown) {
    vcl::TEdit edit(form, "Edit1");
    vcl::TEdit read(form, "Edit2");
    QLineEdit* widget = EditWidget("Edit1");
    for (int i = 0; i < 3; ++i) edit.SetText("\x82\xA0" + String(1, static_cast<char>('a' + i)));
    read.SetText("\x82\xA0");
    EXPECT_TRUE(widget->text().isEmpty());
    EXPECT_EQ(read.SelStart(), 1);  // after its text, as a set text leaves it
    EXPECT_EQ(EditWidget("Edit2")->text(), QString::fromStdU16String(u"\u3042"));
    form.Show();
    EXPECT_EQ(widget->text(), QString::fromStdU16String(u"\u3042c"));
    EXPECT_EQ(edit.Text(),
              "\x82\xA0"
              "c");
    edit.SetText("z");
    EXPECT_EQ(widget->text(), QStringLiteral("z"));
}

TEST_F(ControlText, AnEditHandsBackWhatTheUserTypedOnceEdited) {
    vcl::TEdit edit(form, "Edit1");
    edit.SetText("\xED\x40");
    form.Show();  // the user types into a window on the screen
    QLineEdit* widget = EditWidget("Edit1");
    widget->setCursorPosition(1);
    QTest::keyClick(widget, Qt::Key_A);
    EXPECT_EQ(edit.Text(),
              "\xFA\x5C"
              "a");
    // Undecodable bytes stay as given until edited, then become "?".
    edit.SetText("x\x80");
    EXPECT_EQ(edit.Text(), "x\x80");
    EXPECT_EQ(widget->text(), QString::fromStdU16String(u"x\uFFFD"));
    widget->end(false);
    QTest::keyClick(widget, Qt::Key_B);
    EXPECT_EQ(edit.Text(), "x?b");
}

TEST_F(ControlText, TypedCharactersCp932CannotHoldBecomeQuestionMarks) {
    vcl::TEdit edit(form, "Edit1");
    QLineEdit* widget = EditWidget("Edit1");
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                   QString::fromStdU16String(u"€"));
    QApplication::sendEvent(widget, &euro);
    QInputMethodEvent composed;
    composed.setCommitString(
        QString::fromStdU16String(u"\U00020B9Fソ"));  // a character beyond the BMP
    QApplication::sendEvent(widget, &composed);
    EXPECT_EQ(edit.Text(),
              "??"
              "\x83\x5C");
}

}  // namespace
