// Memory for the largest settings: every integer property of every control
// of the test window (sizes, corner ellipses, strip widths, row heights,
// offsets, font heights), one at a time, set to the largest value it
// accepts (the end of its stated range, or the largest int), then the
// control painted and clicked (which opens a combo box's list). Prints, per
// control, the setting that left the most heap in use and the one that
// raised the process's peak resident memory the most, and the same over all
// controls: what a user who types the largest number into a grid costs the
// program. First, the costliest window shape there is.
//
// Runs headless (offscreen) unless a display is set, from the folder that
// holds the program and its parser plug-in.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

#include "ShapeRegion.h"
#include "TApplication.h"
#include "TPublishedProperties.h"
#include "unit1.h"

namespace {

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long PeakResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024LL;
}

double Megabytes(long long bytes)
{
    return double(bytes) / (1 << 20);
}

struct TCost {
    std::string What;
    long long Heap = 0; // left in use while the setting holds
    long long Peak = 0; // added to the peak resident memory
};

// A click, a paint of the control as the window shows it and one into an
// image of the whole control's painting, clipped.
void PaintAndClick(TWinControl& control)
{
    const QPoint at(1, 1);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&control, &event);
    }
    control.repaint();
    QImage image(64, 64, QImage::Format_RGB32);
    control.render(&image);
    QApplication::processEvents();
}

// Sets `property` of `object` (the control or its font) to its largest
// value, uses the control, and puts the value back.
TCost Measure(TWinControl& control, QObject& object, const TPublishedProperty& property, const std::string& path)
{
    const qint64 largest = property.Range ? property.Range->Max : INT_MAX;
    const QVariant saved = property.Read(&object);
    const long long heapBefore = HeapInUse();
    const long long peakBefore = PeakResident();
    property.Write(&object, QVariant(int(largest)));
    PaintAndClick(control);
    const TCost cost{path + " = " + std::to_string(largest), HeapInUse() - heapBefore, PeakResident() - peakBefore};
    property.Write(&object, saved);
    PaintAndClick(control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return cost;
}

void Print(const char* control, const TCost& heap, const TCost& peak)
{
    std::printf("%-16s %-30s %8.2f   %-30s %8.2f\n", control, heap.What.c_str(), Megabytes(heap.Heap), peak.What.c_str(),
        Megabytes(peak.Peak));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterUnit1Classes();
    RequireDerivedFormResource = true;
    std::filesystem::current_path(std::filesystem::path(argv[0]).parent_path());
    Application.CreateForm(Form1);
    Form1->Show();
    QApplication::processEvents();

    // The costliest shape there is: the largest control with the largest
    // corner ellipses, built at their cap.
    const TVCorners largest{INT_MAX, INT_MAX, true, true, true, true};
    const long long shapePeakBefore = PeakResident();
    const auto start = std::chrono::steady_clock::now();
    const QRegion shape = ShapeRegion(TWinControl::MaxSize, TWinControl::MaxSize, largest);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("shape of a %d x %d control with the largest corners: %.1f ms, %d rectangles, %.1f MB of peak memory added\n\n",
        TWinControl::MaxSize, TWinControl::MaxSize, seconds * 1000, int(shape.rectCount()),
        Megabytes(PeakResident() - shapePeakBefore));

    const long long startPeak = PeakResident();
    TCost mostHeap;
    TCost mostPeak;
    std::printf("%-16s %-30s %8s   %-30s %8s\n", "control", "most heap left in use by", "MB", "most peak memory added by",
        "MB");
    for (TWinControl* control : Form1->findChildren<TWinControl*>()) {
        if (control->Name().isEmpty())
            continue;
        TCost heap;
        TCost peak;
        const auto consider = [&](QObject& object, const TPublishedProperty& integer, const std::string& path) {
            const TCost cost = Measure(*control, object, integer, path);
            if (cost.Heap >= heap.Heap)
                heap = cost;
            if (cost.Peak >= peak.Peak)
                peak = cost;
        };
        for (const TPublishedProperty& property : TPublishedProperties::Of(*control->metaObject()).List()) {
            if (property.Kind == TPropertyKind::Integer && property.Meta.isWritable())
                consider(*control, property, property.Name().toStdString());
            if (property.Kind == TPropertyKind::Font)
                if (QObject* font = property.Read(control).value<QObject*>())
                    for (const TPublishedProperty& inner : TPublishedProperties::Of(*font->metaObject()).List())
                        if (inner.Kind == TPropertyKind::Integer && inner.Meta.isWritable())
                            consider(*font, inner, property.Name().toStdString() + "." + inner.Name().toStdString());
        }
        const std::string name = control->Name().toStdString();
        Print(name.c_str(), heap, peak);
        if (heap.Heap >= mostHeap.Heap)
            mostHeap = {name + "." + heap.What, heap.Heap, 0};
        if (peak.Peak >= mostPeak.Peak)
            mostPeak = {name + "." + peak.What, 0, peak.Peak};
    }
    std::printf("\nmost heap left in use by one setting: %.2f MB (%s)\n", Megabytes(mostHeap.Heap), mostHeap.What.c_str());
    std::printf("most peak memory added by one setting: %.2f MB (%s)\n", Megabytes(mostPeak.Peak), mostPeak.What.c_str());
    std::printf("peak memory added over all settings: %.1f MB\n", Megabytes(PeakResident() - startPeak));
    return 0;
}
