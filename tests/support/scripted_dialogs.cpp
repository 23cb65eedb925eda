/*
 * Answers the program's message boxes from a queue of expectations. The constructor gives the
 * dialog layer a callback to Answer, Expect appends to expected_, and Answer takes the front
 * entry, compares it with the box shown and returns the scripted answer or a closing one. Whatever
 * the queue still holds at destruction is reported as failures.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char* Buttons(const vcl::DialogRequest& box) {
    if (!box.yesNo) return "OK";
    if (box.toAll) return "Yes/No/Yes to all/No to all";
    return box.cancel ? "Yes/No/Cancel" : "Yes/No";
}

// Text as it stands plus its bytes in hex, so a CP932 mismatch can be read.
std::string Describe(const vcl::DialogRequest& box) {
    std::string hex;
    // The bytes must be unsigned: 0x82 in a signed char would widen to FFFFFF82 and overrun the
    // two digits, space and terminator that `byte` has room for. "A|B" gives "41 7C 42 ".
    for (const unsigned char c : box.caption + "|" + box.text) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X ", c);
        hex += byte;
    }
    const std::string systemText =
        box.systemText.utf8.empty() ? "" : "system text \"" + box.systemText.utf8 + "\", ";
    return "caption \"" + box.caption + "\", text \"" + box.text + "\", " + systemText +
           Buttons(box) + ", icon " + std::to_string(box.icon) + " [" + hex + "]";
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    vcl::SetDialogAnswerer([this](const vcl::DialogRequest& box) { return Answer(box); });
}

ScriptedDialogs::~ScriptedDialogs() {
    // Goes first, since the installed callback holds this object's address.
    vcl::SetDialogAnswerer(nullptr);
    VerifyAllShown();
}

void ScriptedDialogs::Expect(const vcl::String& caption, const vcl::String& text, int answer) {
    Expected next;
    next.box.caption = caption;
    next.box.text = text;
    next.answer = answer;
    expected_.push_back(next);
}

void ScriptedDialogs::Expect(const vcl::String& caption, const vcl::String& text,
                             const vcl::SystemText& systemText, int answer) {
    Expected next;
    next.box.caption = caption;
    next.box.text = text;
    next.box.systemText = systemText;
    next.answer = answer;
    expected_.push_back(next);
}

void ScriptedDialogs::Expect(const vcl::DialogRequest& box, int answer) {
    expected_.push_back(Expected{box, true, answer});
}

void ScriptedDialogs::VerifyAllShown() {
    for (const Expected& missing : expected_)
        ADD_FAILURE() << "expected message box not shown: " << Describe(missing.box);
    // Keeps the destructor from reporting the same boxes again after a test has called this
    // itself.
    expected_.clear();
}

int ScriptedDialogs::Answer(const vcl::DialogRequest& box) {
    shown_.push_back(box);
    // An unexpected box is closed the way that changes least: OK, No, or
    // Cancel where it offers that.
    const int closed = !box.yesNo ? vcl::IDOK : box.cancel ? vcl::IDCANCEL : vcl::IDNO;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << Describe(box);
        return closed;
    }
    const Expected next = expected_.front();
    // The entry is used up even when it does not match: with A and B expected, a shown C fails
    // against A, and a B after it still matches.
    expected_.pop_front();
    // checkButtons is true only for an expectation given as a whole request; the others pass with
    // any buttons and icon.
    const bool same =
        next.box.caption == box.caption && next.box.text == box.text &&
        next.box.systemText.utf8 == box.systemText.utf8 &&
        (!next.checkButtons || (next.box.yesNo == box.yesNo && next.box.toAll == box.toAll &&
                                next.box.cancel == box.cancel && next.box.icon == box.icon));
    if (!same) {
        ADD_FAILURE() << "message box differs from the expected one\n  expected: "
                      << Describe(next.box) << "\n  shown:    " << Describe(box);
        return closed;
    }
    return next.answer;
}
