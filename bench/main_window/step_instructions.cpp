// Six key steps on the shown window (Up on L1, L2 and L3, then Down on each), each repainted and
// brought to the screen, counted by callgrind: run under valgrind --tool=callgrind
// --instr-atstart=no, the program counts only those steps, after six steps alike that warm up
// every cache a step uses. With --first it counts the first step after the start alone instead,
// with whatever that step does the first time. Runs where QT_QPA_PLATFORM says.
#include "main_window/tform1.h"
#include "tests/support/shown_active.h"

#include <QApplication>
#include <QTest>

#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>

namespace {

void Steps(trilines::TForm1 &form, int count)
{
    const std::array<trilines::SpinEdit *, 3> spins = { form.L1, form.L2, form.L3 };
    for (int turn = 0; turn < count; ++turn) {
        spins[turn % 3]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), turn < 3 ? Qt::Key_Up : Qt::Key_Down);
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    trilines::TForm1 form;
    if (!trilines::test::ShowActive(form)) {
        std::fprintf(stderr, "the window was never activated\n");
        return 1;
    }
    QApplication::processEvents();
    const bool first = QApplication::arguments().contains(QStringLiteral("--first"));
    if (first) {
        form.L1->setFocus(); // as a click before the key would, not counted
        QApplication::processEvents();
    } else {
        Steps(form, 6);
    }
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    Steps(form, first ? 1 : 6);
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(first ? "the first step" : "six steps");
    return 0;
}
