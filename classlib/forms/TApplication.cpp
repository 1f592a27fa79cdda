#include "TApplication.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>

#include "EFormError.h"
#include "EventExceptions.h"
#include "TGuardedApplication.h"

bool RequireDerivedFormResource = false;
TApplication Application;

namespace {

// Ends the event loop once the watched window has painted for the first time.
class TQuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so the paint itself completes first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void TApplication::Initialize(int& argc, char** argv)
{
    SetEventExceptionHandler([this](const QString& message) { HandleException(message); });
    if (QCoreApplication::instance())
        return;
    if (!Scaled)
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    FOwnApplication = std::make_unique<TGuardedApplication>(argc, argv);
}

void TApplication::HandleException(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    std::fflush(stderr);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // Queued to the GUI thread: the handler that raised may have been
    // painting, or running on another thread.
    QMetaObject::invokeMethod(
        application,
        [this, application, message] {
            if (!FExceptionBox)
                FExceptionBox = new TExceptionBox(application);
            FExceptionBox->Show(message);
        },
        Qt::QueuedConnection);
}

void TApplication::AddForm(TCustomForm* form)
{
    FForms.emplace_back(form);
    try {
        if (RequireDerivedFormResource || !TCustomForm::DescriptionOf(*form->metaObject()).isEmpty())
            form->ReadOwnDescription();
    } catch (const EFormError& error) {
        Finalize();
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
        std::exit(EXIT_FAILURE);
    }
    if (!FMainForm) {
        FMainForm = form;
        // Closing the main window ends the program, whatever other windows are open.
        QObject::connect(form, &TCustomForm::Closed, form, [] { QCoreApplication::quit(); });
    }
    form->DoCreate();
}

void TApplication::Run()
{
    if (FMainForm) {
        if (qEnvironmentVariableIsSet("QUILL_QUIT_AFTER_FIRST_PAINT"))
            FMainForm->installEventFilter(new TQuitAfterFirstPaint(FMainForm));
        FMainForm->Show();
        QApplication::exec();
    }
    Finalize();
}

void TApplication::Finalize()
{
    for (const QPointer<TCustomForm>& form : FForms)
        delete form.data();
    FForms.clear();
    FOwnApplication.reset();
}
