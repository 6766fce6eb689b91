// The map window's figures at 1920 x 1080, for the opening start-point map
// and the first parameter plane, on every processor, for pans and zooms in
// turn: the input lag (the event to the old
// picture moved on screen), how soon the coarse frame is on screen after the
// view change, the full frame against `newton3-cli basin` for the same view
// and threads, and how late a 10 ms timer fires on the GUI thread during a
// render.  It runs
// on the offscreen platform whatever the display, and prints the figures.
// With an argument, `start` or `parameters`, it measures that plane alone.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "basin/worker_threads.h"
#include "cli/basin_run.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "basin/colour_rule.h"
#include "map/map_window.h"

namespace {

using newton3::map::BasinTexts;
using newton3::map::MapWindow;

constexpr char Usage[] = R"(Usage: newton3_bench_map [start | parameters]
Times the map window at 1920 x 1080 on the offscreen platform, for the
opening start-point map and the first parameter plane (start or parameters:
that plane alone): the input lag of a pan or a zoom, the first coarse frame,
the full frame against newton3-cli basin, and how late a 10 ms timer fires
during a render, each the median and the worst of 6 rounds.
)";

constexpr int Rounds = 6;
constexpr int Width = 1920, Height = 1080;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void MeasurePlane(const char* name, const BasinTexts& view, int jobs) {
  MapWindow window(view, jobs);
  window.Canvas()->setFixedSize(Width, Height);
  window.show();
  QSignalSpy completed(&window, &MapWindow::FrameCompleted);
  completed.wait(60000);
  QApplication::processEvents();

  std::vector<double> lag, coarse, full, cli, lateness;
  for (int round = 1; round <= Rounds; ++round) {
    QElapsedTimer clock, tick;
    double coarseMs = -1, worstLateMs = 0;
    bool done = false;
    const auto onChunk = QObject::connect(&window, &MapWindow::ChunkDrawn, [&](std::uint64_t, int stride, bool endsPass) {
      // Drawn into the frame now; on screen with the paint that follows at once.
      if (coarseMs < 0 && stride == 8 && endsPass) coarseMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    });
    const auto onFrame = QObject::connect(&window, &MapWindow::FrameCompleted, [&](std::uint64_t) { done = true; });
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      worstLateMs = std::max(worstLateMs, static_cast<double>(tick.nsecsElapsed()) / 1e6 - 10);
      tick.restart();
    });
    clock.start();
    // A pan, then a zoom, as the mouse asks for them; painted at once.
    if (round % 2 == 1)
      emit window.Canvas()->PanRequested(QPointF(37, 11));
    else
      emit window.Canvas()->ZoomRequested(QPointF(Width / 2.0, Height / 2.0), 1.25);
    window.Canvas()->repaint();
    lag.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    tick.start();
    timer.start(10);
    while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double fullMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    timer.stop();
    QObject::disconnect(onChunk);
    QObject::disconnect(onFrame);
    // The finished frame drawn, its legend with it, as the window draws it
    // long before the next view change; so after the opening frame above.
    QApplication::processEvents();

    BasinTexts texts = window.View();
    // The rule the window drew by: a parameter plane's is by value.
    texts.colours = newton3::basin::NameOf(window.Panel()->Colours());
    texts.size = std::to_string(Width) + "x" + std::to_string(Height);
    texts.jobs = jobs;
    std::FILE* legend = std::fopen("/dev/null", "wb");
    clock.restart();
    newton3::cli::RunBasin(texts, legend, stderr);
    cli.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    std::fclose(legend);
    coarse.push_back(coarseMs);
    full.push_back(fullMs);
    lateness.push_back(worstLateMs);
  }
  std::printf("newton3-map, %s, at %dx%d, %d threads, %d rounds (median; worst)\n", name, Width, Height, jobs,
              Rounds);
  std::printf("  input lag of a pan or a zoom: %.1f ms; %.1f ms   (target <= 16 ms)\n", Median(lag),
              *std::max_element(lag.begin(), lag.end()));
  std::printf("  first coarse frame after a view change: %.1f ms; %.1f ms   (target <= 100 ms)\n", Median(coarse),
              *std::max_element(coarse.begin(), coarse.end()));
  std::printf("  full frame: %.0f ms; newton3-cli basin: %.0f ms; ratio %.3f   (target <= 1.15)\n", Median(full),
              Median(cli), Median(full) / Median(cli));
  std::printf("  worst lateness of a 10 ms timer during a render: %.1f ms; %.1f ms   (target <= 30 ms)\n",
              Median(lateness), *std::max_element(lateness.begin(), lateness.end()));
}

}  // namespace

int main(int argc, char** argv) {
  // Read before the toolkit starts: a question or a mistake needs no window.
  const std::string only = argc > 1 ? argv[1] : "";
  if (only == "--help" || only == "-h") {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc > 2 || (argc == 2 && only != "start" && only != "parameters")) {
    std::fprintf(stderr, "newton3_bench_map: %s\n%s",
                 argc > 2 ? "one plane at most" : ("'" + only + "' is not start or parameters").c_str(), Usage);
    return 2;
  }
  // The figures are the offscreen platform's, with a display or without.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  newton3::ResetArithmeticUnit();
  newton3::DecimalSeparatorChar = '.';
  QApplication application(argc, argv);
  const int jobs = newton3::basin::DefaultJobs();
  if (only != "parameters") MeasurePlane("the opening start-point map", newton3::map::DefaultView(), jobs);
  if (only != "start") MeasurePlane("the first parameter plane", newton3::map::DefaultParameterView(), jobs);
  return 0;
}
