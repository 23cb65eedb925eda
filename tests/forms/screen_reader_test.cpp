// What a screen reader is told about the settings window and the editor:
// each box named by its label, the label its buddy, each row's buttons told
// apart, and no hidden control in the tree.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/forms_fixture.h"

namespace {

using ScreenReader = FormsFixture;

TEST_F(ScreenReader, EachBoxOfTheSettingsWindowIsNamedByItsLabel) {
    OpenSettings();
    TForm3& w = *Form3;
    const std::pair<vcl::TLabel*, vcl::TControl*> rows[] = {
        {&w.Label7, &w.Edit6},     {&w.Label8, &w.Edit7},   {&w.Label9, &w.Edit8},
        {&w.Label10, &w.Edit9},    {&w.Label11, &w.Edit10}, {&w.Label12, &w.Edit11},
        {&w.Label13, &w.Edit12},   {&w.Label14, &w.Edit13}, {&w.Label15, &w.Edit14},
        {&w.Label1, &w.ComboBox1}, {&w.Label2, &w.Edit1},   {&w.Label3, &w.Edit2},
        {&w.Label4, &w.Edit3},     {&w.Label6, &w.Edit5}};
    for (const auto& [label, box] : rows) {
        EXPECT_EQ(label->FocusControl(), box) << label->Name();
        EXPECT_EQ(box->AccessibleName(), label->Caption()) << box->Name();
        EXPECT_FALSE(box->AccessibleName().empty()) << box->Name();
    }
    // The shortcut boxes carry the names a sighted user reads there.
    EXPECT_EQ(w.Edit6.AccessibleName(), "ｽﾀｰﾄ/ｽﾄｯﾌﾟ");
    EXPECT_EQ(w.Edit14.AccessibleName(), "終了");
}

TEST_F(ScreenReader, TheDataRowsFollowTheirLabelsAsTheModeRenamesThem) {
    OpenSettings();  // two slots: the rows read 上の句 and 下の句
    TForm3& w = *Form3;
    EXPECT_EQ(w.Edit2.AccessibleName(), "上の句");
    EXPECT_EQ(w.Button9.AccessibleName(), "上の句を編集");
    EXPECT_EQ(w.Button4.AccessibleName(), "上の句を選択");
    EXPECT_EQ(w.Button10.AccessibleName(), "下の句を編集");
    EXPECT_EQ(w.Button12.AccessibleName(), "コレクションを編集");

    w.editedSlotCount = 3;
    w.ComboBox1Change();
    EXPECT_EQ(w.Edit2.AccessibleName(), "ファイル１");
    EXPECT_EQ(w.Button9.AccessibleName(), "ファイル１を編集");
    EXPECT_EQ(w.Edit4.AccessibleName(), "ファイル３");
}

TEST_F(ScreenReader, HiddenControlsOfTheDataTabAreNotInTheTree) {
    OpenSettings();
    const std::vector<std::string> twoSlots = qt_access::AccessibleChildren("Form3", "TabSheet2");
    for (const char* hidden : {"Label5", "Edit4", "Button6", "Button11", "Button3"})
        EXPECT_EQ(std::count(twoSlots.begin(), twoSlots.end(), hidden), 0) << hidden;
    for (const char* shown : {"Label3", "Edit2", "Button4", "Button9", "Edit5", "Button12"})
        EXPECT_EQ(std::count(twoSlots.begin(), twoSlots.end(), shown), 1) << shown;

    Form3->editedSlotCount = 3;
    Form3->ComboBox1Change();
    const std::vector<std::string> threeSlots = qt_access::AccessibleChildren("Form3", "TabSheet2");
    EXPECT_EQ(std::count(threeSlots.begin(), threeSlots.end(), std::string("Edit4")), 1);
}

TEST_F(ScreenReader, TheEditorsListAndFieldAreNamed) {
    TForm4 editor;
    EXPECT_EQ(editor.ListBox1.AccessibleName(), "登録されている語句");
    EXPECT_EQ(editor.Edit1.AccessibleName(), "追加・変更する語句");
}

}  // namespace
