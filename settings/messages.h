// The message boxes the program shows, in the few shapes it uses, all
// through the dialog seam of the window layer (platform/vcl/dialogs.h),
// which tests answer by script. Texts are CP932; a box shows its caption
// and text in the language of the windows (a text marked TR("…") where it
// is written, or composed from a translated pattern). Each throws what
// showing the box throws, unless it says otherwise.
#pragma once

#include <cstddef>
#include <string>

// Messages: `text` and an OK button, captioned with the application title.

void ShowMessage(const std::string& text);
// `text`, then the file `path` (program form) as the system writes it, in
// the user's own characters: the real folder names
// ("/home/josé/Desktop/collection0.txt"), not the short aliases the program
// knows them by. Where the system cannot tell that name, the program's form
// with '/' between folders.
void ShowMessageNamingFile(const std::string& text, const std::string& path);
// Tells the user `message` (what was kept). When the file `path` it went to
// lies in a folder the system empties at logout or restart, the message also
// says so and names the file as the system writes it, so the user can move
// it to safety: "登録完了。" alone would promise a phrase that is gone
// tomorrow.
void ShowKeptMessage(const std::string& message, const std::string& path);

// A typed text holds a character the program cannot keep: its words are
// CP932, and a character CP932 cannot hold would be stored as "?".
//
// The message about `character`: "「𠮷」(U+20BB7)はこのプログラムでは扱え
// ない文字です。" The text holds everything but the character itself, which
// stands at the byte that kForeignCharacterAt gives.
std::string ForeignCharacterText(char32_t character);
constexpr std::size_t kForeignCharacterAt = 2;  // just after "「"
// Shows that message, the character between its brackets (「」 or “”, as
// the windows' language has it).
void ShowForeignCharacter(char32_t character);
// The same, with `advice` on a line of its own after it.
void ShowForeignCharacter(char32_t character, const std::string& advice);

// Questions.

enum class Answer { Yes, No, Cancel, YesToAll, NoToAll };

// The confirmation ("確認", the question icon) with Yes and No: true for Yes
// only.
bool AskConfirmation(const std::string& question);
// The confirmation with Yes, No and Cancel: Cancel also for Escape or a box
// closed otherwise.
Answer AskConfirmationOrCancel(const std::string& question);
// The warning ("警告", the warning icon) with Yes and No: true for Yes only.
bool AskWarning(const std::string& question);
// The same warning, where a box that cannot be shown counts as No: throws
// nothing.
bool AskYesNo(const std::string& question);
// A question asked about one of many things in a row, under `caption` with no
// icon: Yes and No, and while `moreToCome` "Yes to all" and "No to all" too
// (Return answers Yes, Escape No). Returns Yes, No, YesToAll or NoToAll; No
// for a box closed otherwise.
Answer AskAboutOneOfMany(const std::string& caption, const std::string& question, bool moreToCome);
