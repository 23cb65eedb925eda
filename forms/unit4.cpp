#include "forms/unit4.h"

#include <string_view>

#include "app/unit1.h"
#include "forms/blank_text.h"
#include "forms/unit3.h"
#include "graywick/error_code.h"
#include "settings/folder_resolution.h"
#include "settings/messages.h"
#include "graywick/replace_file.h"
#include "platform/win32/win32.h"
#include "words/file_lines.h"
#include "words/recovery_copy.h"
#include "words/word_list_file.h"

TForm4* Form4 = nullptr;

namespace {

constexpr const char* kCaption = TR("編集ウィンドウ");
constexpr const char* kSaveFailed =
    TR("データを保存できません。\r\n"
       "データファイルが存在しないか、データファイルやフォルダが\r\n"
       "読み込み専用になっている可能性があります。");

constexpr const char* kReadFailed = TR("データを読み込めませんでした。");
constexpr const char* kChangedElsewhere =
    TR("このファイルは、開いた後にほかで書き換えられています。\r\n"
       "ファイルを読み込み直しますか？\r\n"
       "（「いいえ」で、この内容のまま編集を続けます。"
       "もう一度保存すると、この内容で上書きします。）");
constexpr const char* kOfferRecovery =
    TR("前回の終了時に保存されなかった編集内容があります。\r\n"
       "読み込みますか？\r\n"
       "（「いいえ」を選ぶと、その内容は削除されます。）");

std::string NormalizeEntry(const std::string& text) {
    return TrimLeftBlanks(TrimRightBlanks(text));
}

}  // namespace

TForm4::TForm4() : vcl::TForm("Form4", "ＭＳ Ｐゴシック", 12) {
    SetCaption(kCaption);
    SetBorderStyle(vcl::TBorderStyle::bsSizeable);
    SetBorderWidth(2);
    SetPosition(vcl::TPosition::poDesktopCenter);
    SetWidth(500);
    SetHeight(400);

    ListBox1.SetAlign(vcl::TAlign::alTop);
    ListBox1.SetItemHeight(12);
    ListBox1.SetAccessibleName(TR("登録されている語句"));
    Edit1.SetHeight(22);
    Edit1.SetAccessibleName(TR("追加・変更する語句"));
    const char* captions[] = {TR("追加"), TR("変更"), TR("削除"), TR("保存")};
    vcl::TButton* buttons[] = {&Button1, &Button2, &Button3, &Button4};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->SetCaption(captions[i]);
        buttons[i]->SetWidth(100);
        buttons[i]->SetHeight(30);
    }

    // Escape and Ctrl+W close the editor, through its close question.
    SetKeyPreview(true);
    OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState shift) { FormKeyDown(key, shift); };
    OnResize = [this] { FormResize(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button4.OnClick = [this] { Button4Click(); };
    ListBox1.OnClick = [this] { ListBox1Click(); };
    ListBox1.OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState shift) {
        ListBox1KeyDown(key, shift);
    };

    // Made with new, not by the application: runs its own creation handler.
    FormCreate();
}

TForm4::~TForm4() {
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::FormCreate() {
    LayoutEditor();
    ListBox1.Clear();
    Edit1.SetText("");
    SetModified(false);
}

void TForm4::FormResize() { LayoutEditor(); }

void TForm4::LayoutEditor() {
    const int width = ClientWidth();
    ListBox1.SetWidth(width);
    ListBox1.SetHeight(ClientHeight() - Button1.Height() - Edit1.Height() - 10);
    Edit1.SetLeft(0);
    Edit1.SetWidth(width);
    Edit1.SetTop(ListBox1.Top() + ListBox1.Height() + 5);
    const int buttonTop = Edit1.Top() + Edit1.Height() + 5;
    int left = 0;
    for (vcl::TButton* button : {&Button1, &Button2, &Button3, &Button4}) {
        button->SetLeft(left);
        button->SetTop(buttonTop);
        left += button->Width() + 5;
    }
}

void TForm4::LoadEntries() {
    try {
        signed char slot = 0;
        bool collection = false;
        switch (fileKind) {
        case 1:
        case 2:
        case 3: slot = static_cast<signed char>(fileKind - 1); break;
        case 4: collection = true; break;
        default: throw ErrBadArgument;
        }
        std::string path = ResolveDataPath(*Form1, slot, collection);
        if (path.empty()) throw ErrNoPath;
        filePath = path;
        WordList entries;
        leftOutLines.clear();
        fileRecord = ReadEntryFile(entries, leftOutLines);
        ShowEntries(entries);
    } catch (...) {
        Close();
        throw ErrRead;
    }
    OfferRecoveryCopy();
}

WordFileRecord TForm4::ReadEntryFile(WordList& entries, std::vector<LeftOutLine>& leftOut) const {
    // Taken before reading: a write that comes between makes the next save
    // ask, never pass unseen.
    const WordFileStamp stamp = StampOfWordFile(filePath.c_str());
    // The collection holds phrases: each line is an entry with its bytes as
    // they are. A word file is read by the rules of every word list.
    WordFileRecord record = fileKind == 4 ? ReadFileLines(filePath.c_str(), entries, &leftOut)
                                          : ReadWordListFile(filePath.c_str(), entries, &leftOut);
    // A file with bytes that are not read (behind a NUL, UTF-16) would
    // lose them on Save: it is not opened.
    if (!record.allRead) throw ErrRead;
    record.stamp = stamp;
    return record;
}

void TForm4::ShowEntries(const WordList& entries) {
    ListBox1.Clear();
    for (const std::string_view entry : entries) ListBox1.Add(std::string(entry));
}

std::string TForm4::RecoveryCopyPath() const {
    return filePath.empty() ? std::string() : filePath + ".recovery";
}

void TForm4::OfferRecoveryCopy() {
    const std::string path = RecoveryCopyPath();
    if (path.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    WordList lines;
    std::vector<LeftOutLine> leftOut;
    try {
        // Written by this program in the file's own encoding.
        ReadFileLinesIn(path.c_str(), fileRecord.format, lines, &leftOut);
    } catch (...) {
        // Unreadable now: it stays for a later opening.
        return;
    }
    // How the file stood when the entries were its list; not told for a
    // copy made from another state.
    WordFileStamp base;
    const WordList entries = EntriesOfRecoveryCopy(lines, leftOut, base);
    if (entries.empty()) return;
    if (!AskConfirmation(kOfferRecovery)) {
        RemoveRecoveryCopy();
        return;
    }
    // The copy stays until these entries are saved or given up at the close.
    ShowEntries(entries);
    leftOutLines = std::move(leftOut);
    // Written since the entries were made from it (another copy added a
    // word meanwhile): the first save asks before it writes over that.
    if (!base.SameStateAs(fileRecord.stamp)) fileRecord.stamp = WordFileStamp{};
    SetModified(true);
}

void TForm4::RemoveRecoveryCopy() const {
    const std::string path = RecoveryCopyPath();
    if (!path.empty()) DeleteFileA(path.c_str());
}

void TForm4::KeepUnsavedEntries() {
    if (!modified || ListBox1.Count() == 0 || filePath.empty()) return;
    try {
        // With how the file stood when these entries were its list, so that
        // taking them back later cannot pass over a word another copy wrote
        // since.
        const std::string bytes = RecoveryCopyBytes(WordList(ListBox1.Items()), fileRecord.format,
                                                    leftOutLines, fileRecord.stamp);
        if (bytes.size() > UINT32_MAX) return;
        // Through a temporary copy, so a failure leaves an older recovery
        // copy whole.
        graywick::ReplaceFileContent(RecoveryCopyPath().c_str(), bytes.data(),
                                     static_cast<std::uint32_t>(bytes.size()));
    } catch (...) {
    }
}

void KeepUnsavedEditorEntries() {
    if (Form4 != nullptr) Form4->KeepUnsavedEntries();
}

void TForm4::SetModified(bool flag) {
    modified = flag;
    SetCaption(flag ? vcl::Tr(kCaption) + " *" : std::string(kCaption));
}

void TForm4::AddEntry() {
    try {
        const std::string typed = Edit1.Text();
        if (typed.empty() || IsBlankText(typed)) return;
        if (RefuseForeignCharacter()) return;
        // The duplicate test compares the text as typed.
        for (int i = 0; i < ListBox1.Count(); ++i) {
            if (ListBox1.Item(i) == typed) {
                ShowMessage(TR("既に登録されています。"));
                return;
            }
        }
        const std::string entry = NormalizeEntry(typed);
        ListBox1.Add(entry);
        Edit1.SetText(entry);
        ListBox1.SetItemIndex(ListBox1.Count() - 1);
        SetModified(true);
    } catch (...) {
    }
}

void TForm4::ChangeEntry() {
    try {
        const int index = ListBox1.ItemIndex();
        if (index < 0 || ListBox1.Count() == 0 || IsBlankText(Edit1.Text())) return;
        if (RefuseForeignCharacter()) return;
        const std::string entry = NormalizeEntry(Edit1.Text());
        ListBox1.SetItem(index, entry);
        Edit1.SetText(entry);
        SetModified(true);
    } catch (...) {
    }
}

bool TForm4::RefuseForeignCharacter() {
    const char32_t foreign = Edit1.CharacterNotInCp932();
    if (foreign == 0) return false;
    ShowForeignCharacter(foreign);
    return true;
}

void TForm4::DeleteEntry() {
    try {
        const int index = ListBox1.ItemIndex();
        if (index < 0) return;
        ListBox1.Delete(index);
        ListBox1.SetItemIndex(index - 1);
        Edit1.SetText("");
        SetModified(true);
    } catch (...) {
    }
}

bool TForm4::SaveEntries() {
    if (ListBox1.Count() == 0) return true;
    try {
        if (filePath.empty()) throw ErrNoPath;
        // Someone else wrote the file since it was read (another running
        // copy added a word): writing the list now would lose that.
        const WordFileStamp now = StampOfWordFile(filePath.c_str());
        if (!now.SameStateAs(fileRecord.stamp)) {
            AnswerFileChangedElsewhere(now);
            return false;
        }
        // Rewritten through a temporary copy, so a failed write keeps the
        // file's old list whole; in the file's own encoding, with the lines
        // it could not show.
        RewriteWordListFile(filePath.c_str(), ListBox1.Items(), fileRecord.format, leftOutLines);
        fileRecord.stamp = StampOfWordFile(filePath.c_str());
        RemoveRecoveryCopy();
        if (!closing) ShowMessage(TR("保存しました。"));
        SetModified(false);
        if (fileKind != 4) Form1->LoadWordLists();
        return true;
    } catch (...) {
        ShowMessage(kSaveFailed);
        return false;
    }
}

void TForm4::AnswerFileChangedElsewhere(const WordFileStamp& now) {
    if (!AskWarning(kChangedElsewhere)) {
        // Told, the user keeps the entries: the file as it stands now is the
        // one the next save may replace.
        fileRecord.stamp = now;
        return;
    }
    try {
        WordList entries;
        std::vector<LeftOutLine> leftOut;
        const WordFileRecord record = ReadEntryFile(entries, leftOut);
        fileRecord = record;
        leftOutLines = std::move(leftOut);
        ShowEntries(entries);
        Edit1.SetText("");
        SetModified(false);
    } catch (...) {
        // Nothing to read again: the entries stay as they were.
        ShowMessage(kReadFailed);
    }
}

void TForm4::Button1Click() { AddEntry(); }
void TForm4::Button2Click() { ChangeEntry(); }
void TForm4::Button3Click() { DeleteEntry(); }
void TForm4::Button4Click() { SaveEntries(); }

void TForm4::ListBox1Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.Count() > 0 && index >= 0) Edit1.SetText(ListBox1.Item(index));
}

void TForm4::ListBox1KeyDown(std::uint16_t& key, vcl::TShiftState) {
    if (key == vcl::VK_DELETE) DeleteEntry();
}

void TForm4::FormKeyDown(std::uint16_t& key, vcl::TShiftState shift) {
    const bool escape = key == vcl::VK_ESCAPE && shift == vcl::TShiftState{};
    const bool ctrlW = key == 'W' && shift == vcl::TShiftState{vcl::ssCtrl};
    if (!escape && !ctrlW) return;
    key = 0;
    Close();
}

void TForm4::FormCloseQuery(bool& canClose) {
    closing = true;
    canClose = true;
    if (!modified) return;
    const Answer answer =
        AskConfirmationOrCancel(TR("内容が変更されています。\r\nデータを保存しますか？"));
    if (answer == Answer::No) {
        // The unsaved entries are given up: so is their recovery copy.
        RemoveRecoveryCopy();
        return;
    }
    // Cancel (Escape) keeps the editor open with its entries, and so does a
    // save that failed or found the file changed meanwhile: nothing typed
    // is lost.
    if (answer != Answer::Yes || !SaveEntries()) {
        canClose = false;
        closing = false;
    }
}

void TForm4::FormClose(vcl::TCloseAction& action) {
    action = vcl::TCloseAction::caFree;
    if (Form4 == this) Form4 = nullptr;
    if (Form3 != nullptr) Form3->EnableEditorButtons();
}
