// The scripted answerer of the dialog seam, as an expectation queue: a test
// states the boxes it expects, in order, with the answer to give (a text in
// the system's own characters must match too, none when none is stated); a box that
// was not expected, or that differs from the next expected one, fails the
// test, and so does an expected box that never came by the end.
//
//   ScriptedDialogs dialogs;
//   dialogs.Expect("けさみん！", "登録完了。", vcl::IDOK);
//   ...run the code...
//   (the destructor checks that every expected box came)
#pragma once

#include <deque>
#include <vector>

#include "platform/vcl/dialogs.h"

class ScriptedDialogs {
public:
    // Installs itself as the answerer; the real boxes return when it goes.
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box must have this caption and text; it gets `answer`
    // (vcl::IDOK, IDYES, IDNO, IDCANCEL, IDYESTOALL or IDNOTOALL).
    void Expect(const vcl::String& caption, const vcl::String& text, int answer);
    // The next box must have this caption and text, followed by this text
    // in the system's own characters (a path as the system writes it).
    void Expect(const vcl::String& caption, const vcl::String& text,
                const vcl::SystemText& systemText, int answer);
    // As above, and the buttons (OK, Yes/No, Yes/No/Cancel, or Yes/No with
    // Yes to all and No to all) and icon (MB_ICON*) must match.
    void Expect(const vcl::DialogRequest& box, int answer);

    // Every box shown so far, expected or not, in order.
    const std::vector<vcl::DialogRequest>& Shown() const { return shown_; }
    // Fails the test for every expected box that has not come yet, and
    // forgets them.
    void VerifyAllShown();

private:
    struct Expected {
        vcl::DialogRequest box;
        bool checkButtons = false;
        int answer = 0;
    };
    int Answer(const vcl::DialogRequest& box);

    std::deque<Expected> expected_;
    std::vector<vcl::DialogRequest> shown_;
};
