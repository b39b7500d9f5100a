// Drives the window through 100,000 recalculations (or as many as the first argument asks for) by
// real key steps on L1, L2 and L3 and prints the resident memory along the way and the time per
// recalculation, each step repainted. Memory that keeps growing after the first thousand steps
// would be a leak in the recalculation or the repaint. Runs where QT_QPA_PLATFORM says, the
// offscreen platform unless set.
#include "bench/main_window/resident_memory.h"
#include "main_window/tform1.h"
#include "tests/support/offscreen_unless_chosen.h"
#include "tests/support/shown_active.h"

#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr long DefaultSteps = 100'000;

// Counts the paints of the watched widget, to show that every step was repainted.
class PaintCount : public QObject
{
public:
    long count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    trilines::test::UseOffscreenUnlessChosen();
    QApplication application(argc, argv);
    const long totalSteps = argc > 1 ? std::atol(argv[1]) : DefaultSteps;
    trilines::TForm1 form;
    if (!trilines::test::ShowActive(form)) {
        std::fprintf(stderr, "the window was never activated\n");
        return 1;
    }
    QApplication::processEvents();

    long recalculations = 0;
    const std::array<trilines::SpinEdit *, 3> spins = { form.L1, form.L2, form.L3 };
    for (trilines::SpinEdit *spin : spins)
        QObject::connect(spin, &trilines::SpinEdit::OnChange, &form, [&] { ++recalculations; });

    PaintCount reportPaints;
    form.Memo1->viewport()->installEventFilter(&reportPaints);

    std::set<long> checkpoints = { 1'000, 10'000, 50'000, totalSteps };
    for (long step = 100'000; step < totalSteps; step += 100'000)
        checkpoints.insert(step);
    std::printf("%-22s %10s\n", "recalculations", "VmRSS kB");
    std::printf("%-22s %10ld\n", "0 (after start-up)", trilines::bench::ResidentKilobytes());
    QElapsedTimer clock;
    clock.start();
    for (long step = 1; step <= totalSteps; ++step) {
        // Up on L1, L2, L3, then down on each: every key changes a value, none reaches a limit.
        const long turn = (step - 1) % 6;
        trilines::SpinEdit *spin = spins[turn % 3];
        spin->setFocus();
        QTest::keyClick(QApplication::focusWidget(), turn < 3 ? Qt::Key_Up : Qt::Key_Down);
        // The repaint this step asked for, brought to the screen before the next key.
        QApplication::processEvents();
        if (checkpoints.count(step))
            std::printf("%-22ld %10ld\n", step, trilines::bench::ResidentKilobytes());
    }
    QApplication::processEvents();
    const double elapsedMs = clock.nsecsElapsed() / 1e6;
    std::printf("\n%ld recalculations in %.0f ms: %.1f us each, key event and repaint included\n",
                recalculations, elapsedMs, elapsedMs * 1e3 / recalculations);
    std::printf("the report was painted %ld times\n", reportPaints.count);
    return recalculations == totalSteps && reportPaints.count >= totalSteps ? 0 : 1;
}
