// The main window of newton3-map: the map, the panel beside it, the status
// bar, the menus, the navigation and its history.
#pragma once

#include <QMainWindow>
#include <QProgressBar>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "map/map_canvas.h"
#include "map/map_frame.h"
#include "map/map_panel.h"
#include "map/map_renderer.h"
#include "map/map_saver.h"
#include "map/map_view.h"

namespace newton3::map {

class MapWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Opens on `view`, which must read (ReadView) at some size: raises
  // basin::BasinInputError otherwise.  Renders on `jobs` threads (0: every
  // processor).
  explicit MapWindow(const BasinTexts& view, int jobs = 0, QWidget* parent = nullptr);
  ~MapWindow() override;

  // Shows `view` if it reads at the map's size, as a new step of the
  // history; else keeps the view shown and returns false.
  bool ShowView(const BasinTexts& view);
  const BasinTexts& View() const { return view_.texts; }

  // Whether a change of the locale reloads the decimal separator: not once
  // the command line has chosen it.
  bool reloadSeparator = true;

  // File > Save.
  MapSaver* Saver() const { return saver_; }

  // Traces the Newton path from the point of map pixel `at`: its start
  // point, with its parameters.
  void TraceFrom(QPointF at);

  // Opens the other kind of plane through the point of the path shown: from
  // a parameter plane the start-point map of its parameters, from a
  // start-point map the parameter plane of its start point, each the view
  // its own history is at (or the window's first of its kind), with every
  // quantity that the axes do not vary at the point's value, as a new step
  // of that history.  The path stays: it is the same run, and the point it
  // came from is marked.  Nothing without a path.
  void OpenOtherPlane();
  QAction* OtherPlaneAction() const { return otherPlane_; }

  const MapFrame& Frame() const { return frame_; }
  MapCanvas* Canvas() const { return canvas_; }
  MapPanel* Panel() const { return panel_; }
  // The start point of the path shown, as "x1 TAB x2 TAB x3" (PointTexts),
  // what Copy start point copies; empty: none.
  const QString& PathStart() const { return pathStart_; }
  // The point that path was solved from.
  const QuantityPoint& PathPoint() const { return pathPoint_; }
  const std::optional<NewtonPath>& Path() const { return path_; }
  // What Edit > Copy puts on the clipboard: the path's start point
  // (StartLine), then its iterations as `newton3-cli solve --trace` writes
  // them, a line each (empty: no path);
  // and the command line that makes the map shown (ViewCommandLine).
  QString PathLines() const;
  QString ViewLine() const;

 signals:
  // A band drawn into the frame, and a frame finished: for tests and
  // benchmarks, which watch the render as the user would.
  void ChunkDrawn(std::uint64_t generation, int stride, bool endsPass);
  void FrameCompleted(std::uint64_t generation);

 protected:
  // Notes whether the key a shortcut is about to take is held (repeated).
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  // Renders the view anew at the canvas's size, as a new generation: its
  // grid, or what its texts read as now.
  enum class Reading { Grid, Texts };
  void Rerender(Reading reading);
  void StartFrame(const BasinGrid& grid);
  // Shows `view` if its grid makes a map at the map's size, as ShowView.
  bool ShowView(MapView view);
  // `view` as a new step of the history, its grid sized and checked.
  void Enter(const MapView& view);
  // Shows a navigation's view, or says why it makes no map.
  bool Show(const std::variant<MapView, ViewProblem>& read);
  void Navigate(const std::variant<MapView, ViewProblem>& read);
  // Zooms by `factor` around map pixel `at`; the inverse of the zoom that
  // led to the view shown steps back to the view it came from instead.
  void Zoom(QPointF at, double factor);
  void StepHistory(int step);
  void ShowHovered(QPointF at);
  // The status line for the point last hovered, as the frame now knows it.
  void RefreshHovered();
  // The map pixel (i, j) at `at`, in map pixels, and its point; false off
  // the map.
  bool PixelAt(QPointF at, std::int32_t& i, std::int32_t& j, QuantityPoint& point) const;
  void UpdateTitle();
  // The path and the point it came from, none when empty.
  void ShowPath(std::optional<NewtonPath> path, const QuantityPoint& point);

  MapFrame frame_;
  MapRenderer* renderer_;
  MapCanvas* canvas_;
  MapPanel* panel_;
  MapSaver* saver_;
  QProgressBar* progress_;  // of the frame being rendered
  std::int64_t solved_ = 0;      // its bands' pixels so far
  std::int64_t bandPixels_ = 0;  // and in all its bands
  MapView view_;
  // A zoom as the user asked for it: at a map pixel of a map of a size.
  struct ZoomStep {
    QPointF at;
    double factor;
    QSize mapSize;
  };
  struct HistoryStep {
    MapView view;
    std::optional<ZoomStep> zoomedBy;  // how the view before led to it
  };
  // Each kind of plane has a history of its own: the start-point planes' at
  // 0, the parameter planes' at 1.
  struct History {
    std::vector<HistoryStep> steps;
    std::size_t at = 0;
  };
  std::array<History, 2> histories_;
  History& HistoryOf(const MapView& view) { return histories_[IsParameterPlane(view) ? 1 : 0]; }
  HistoryStep& Step() { return HistoryOf(view_).steps[HistoryOf(view_).at]; }
  QAction* otherPlane_ = nullptr;
  QAction* copyPath_ = nullptr;  // enabled while a path is shown
  std::uint64_t generation_ = 0;
  bool rerenderPosted_ = false;
  bool keyHeld_ = false;  // the last key is a repeat of one held down
  struct {
    int key = 0;
    std::uint64_t timestamp = 0;
  } released_;  // the last key released
  std::optional<NewtonPath> path_;
  QString pathStart_;
  QuantityPoint pathPoint_{};
  std::optional<QPointF> hovered_;  // map pixel
};

}  // namespace newton3::map
