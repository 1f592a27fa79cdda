#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>
#include <vector>

#include "TCustomForm.h"
#include "TExceptionBox.h"

// When true, creating a form whose class names no form description is an
// error that ends the program.
extern bool RequireDerivedFormResource;

// The application object: the Qt application, the forms it owns and the
// event loop.
//
// An exception that escapes an event handler does not end the program once
// Initialize has run: it is handed to HandleException, and the program goes
// on running.
class TApplication {
public:
    // Scale forms to the screen's resolution; read by Initialize.
    bool Scaled = false;

    // Starts Qt's application, a TGuardedApplication, from main's arguments
    // (`argc` must outlive it), or adopts the one that already runs, and
    // sends exceptions that escape event handlers to HandleException. With an
    // adopted plain QApplication only the windowed controls' handlers are
    // guarded: an exception from any other receiver leaves the event loop
    // and ends the program, unless that application is a TGuardedApplication
    // or its own notify passes what it catches to HandleException.
    void Initialize(int& argc, char** argv);

    // Creates a form of class T owned by the application, streams its
    // description and runs its OnCreate. The first form created is the main
    // window. A description that cannot be streamed ends the program with one
    // message on stderr and exit code 1.
    template <typename T>
    void CreateForm(T*& reference)
    {
        auto* form = new T(nullptr);
        reference = form;
        AddForm(form);
    }

    // Shows the main window and runs the event loop until it closes; then
    // frees the forms and Qt's application. With QUILL_QUIT_AFTER_FIRST_PAINT
    // set in the environment it returns right after the main window's first
    // paint, so a harness can time the start-up.
    void Run();

    TCustomForm* MainForm() const { return FMainForm; }

    // Reports an exception that escaped an event handler: its message at once
    // as one line on standard error, and in a message box once the event
    // loop runs again (see TExceptionBox). Callable from any thread.
    void HandleException(const QString& message);

    // Frees the forms, and Qt's application when Initialize started it.
    void Finalize();

private:
    void AddForm(TCustomForm* form);

    std::unique_ptr<QApplication> FOwnApplication;
    std::vector<QPointer<TCustomForm>> FForms;
    QPointer<TCustomForm> FMainForm;
    // Made on the first exception, a child of the Qt application.
    QPointer<TExceptionBox> FExceptionBox;
};

extern TApplication Application;
