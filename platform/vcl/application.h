// The application object: title, main form, message loop, end request and
// the standard display of an escaped exception.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "forms.h"

namespace vcl {

class TApplication {
public:
    // Creates the Qt application; `argv` must outlive it.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    String Title() const;
    void SetTitle(const String& title);

    // Constructs a form of type T into `reference`, then runs its OnCreate
    // (so the global reference is already set while it runs); the first form
    // becomes the main form. The application owns it until it ends.
    template <class T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
        if (reference->OnCreate) reference->OnCreate();
    }
    TForm* MainForm() const;
    // Runs `work` once from the message loop of Run, right after the main
    // form's first paint (since Run showed it) has been handed to the window
    // system: for work that need not hold up the first sight of the
    // program. Work handed over once that paint is done runs from the loop
    // at once; steps run in order; a step that throws is shown and the next
    // one still runs. Work still waiting when the loop ends is dropped, so
    // whatever may need it sooner has to do it itself.
    void WhenMainFormPainted(std::function<void()> work);

    // Runs the message loop until the main form closes or Terminate is
    // called. An end request made before Run stays in force: Run returns at
    // once.
    void Run();
    void Terminate();
    bool Terminated() const;
    // Processes the pending events once.
    void ProcessMessages();

    // Shows `message` in the plain message box with the application title.
    void ShowException(const String& message);

    // Destroys the forms it owns, last created first.
    void DestroyForms();
    // Destroys the forms it owns and forgets the main form and an end
    // request, so that one process (a test) can run the program again.
    void ResetForNextRun();

private:
    friend class TForm;
    void Adopt(std::unique_ptr<TForm> form);
    // A form it may own is being destroyed.
    void Forget(TForm* form);
    void WatchMainFormFirstPaint();
    void PostWaitingWork();
    void ForgetWaitingWork();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one application object, set by the TApplication constructor.
extern TApplication* Application;

// Screen size in pixels.
int ScreenWidth();
int ScreenHeight();

}  // namespace vcl
