#include "TApplication.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>

#include "EFormError.h"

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
    if (QCoreApplication::instance())
        return;
    if (!Scaled)
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    FOwnApplication = std::make_unique<QApplication>(argc, argv);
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
    if (!FMainForm)
        FMainForm = form;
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
