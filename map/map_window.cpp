#include "map/map_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <utility>

#include "basin/basin_pixel.h"
#include "command/decimal_separator.h"
#include "map/map_status_bar.h"
#include "map/map_texts.h"
#include "map/view_command_line.h"

namespace newton3::map {
namespace {

// One step of + and -; the arrows pan by this share of the map.
constexpr double KeyZoom = 1.5;
constexpr double KeyPan = 0.1;
// The window's size when the screen has room for it, taller where the
// panel needs it whole.
constexpr QSize OpeningSize(1200, 680);
// The share of the screen's free area the window takes at most, leaving
// room for the frame the window manager adds.
constexpr double ScreenShare = 0.9;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

MapWindow::MapWindow(const BasinTexts& view, int jobs, QWidget* parent)
    : QMainWindow(parent),
      renderer_(new MapRenderer(jobs, this)),
      view_(OpenedView(view)) {
  HistoryOf(view_).steps = {{view_, std::nullopt}};
  canvas_ = new MapCanvas(frame_, this);
  panel_ = new MapPanel(this);
  saver_ = new MapSaver(this);
  panel_->SetView(view_.texts);
  // Within the screen's free area, whatever its scale.
  const QSize room = screen()->availableGeometry().size() * ScreenShare;
  // On a short screen the panel scrolls rather than squash its fields; it is
  // never narrower than they need where the screen has room for them beside
  // a map to point at, and scrolls across as well where it has not.
  auto* panelArea = new QScrollArea(this);
  panelArea->setWidget(panel_);
  panelArea->setWidgetResizable(true);
  panelArea->setFrameShape(QFrame::NoFrame);
  auto* splitter = new QSplitter(this);
  const int panelWidth = panel_->minimumSizeHint().width() + panelArea->verticalScrollBar()->sizeHint().width();
  const int besideMap = room.width() - canvas_->minimumWidth() - splitter->handleWidth();
  panelArea->setMinimumWidth(std::max(std::min(panelWidth, besideMap), 0));
  panelArea->setHorizontalScrollBarPolicy(panelWidth <= besideMap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  splitter->addWidget(canvas_);
  splitter->addWidget(panelArea);
  splitter->setStretchFactor(0, 1);
  splitter->setCollapsible(0, false);
  splitter->setCollapsible(1, false);
  setCentralWidget(splitter);
  setStatusBar(new MapStatusBar(this));
  statusBar()->showMessage(tr("Point at the map to see where Newton's method goes from there."));
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(160);
  progress_->hide();
  statusBar()->addPermanentWidget(progress_);
  BuildMenus();
  UpdateTitle();
  // The keys that move the map work at once, not in the first field.
  canvas_->setFocus();
  // The panel whole, its fields, legends and path, where the screen has room;
  // measured in the style it is shown in.
  ensurePolished();
  const int wholePanel =
      panel_->sizeHint().height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  resize(OpeningSize.expandedTo(QSize(0, wholePanel)).boundedTo(room).expandedTo(minimumSizeHint()));

  connect(renderer_, &MapRenderer::ChunkRendered, this, [this](const std::shared_ptr<const RenderedChunk>& chunk) {
    if (const auto drawn = frame_.Take(*chunk)) {
      const double ratio = canvas_->devicePixelRatioF();
      canvas_->update(QRectF(drawn->topLeft() / ratio, drawn->size() / ratio).toAlignedRect());
      if (hovered_ && QRectF(*drawn).contains(*hovered_)) RefreshHovered();
      solved_ += static_cast<std::int64_t>(chunk->pixels.size());
      progress_->setValue(static_cast<int>(solved_ * 100 / std::max<std::int64_t>(bandPixels_, 1)));
      emit ChunkDrawn(chunk->generation, chunk->chunk.stride, chunk->endsPass);
    }
  });
  connect(renderer_, &MapRenderer::FrameRendered, this, [this](const std::shared_ptr<const RenderedFrame>& frame) {
    if (!frame_.Take(*frame)) return;
    canvas_->update();
    progress_->hide();
    panel_->ShowLegend(frame_.Map(), frame_.Colours(), &frame->legend);
    RefreshHovered();
    emit FrameCompleted(frame->generation);
  });
  connect(renderer_, &MapRenderer::RenderFailed, this, [this](std::uint64_t generation, const QString& reason) {
    if (generation != generation_) return;
    // The frame ends here: its progress does not go on.
    progress_->hide();
    statusBar()->showMessage(reason);
  });
  connect(canvas_, &MapCanvas::Resized, this, [this] {
    // A resize comes in a burst of events: one render for the last.
    if (rerenderPosted_) return;
    rerenderPosted_ = true;
    QTimer::singleShot(0, this, [this] {
      rerenderPosted_ = false;
      Rerender(Reading::Grid);
    });
  });
  connect(canvas_, &MapCanvas::ZoomRequested, this, &MapWindow::Zoom);
  connect(canvas_, &MapCanvas::PanRequested, this,
          [this](QPointF by) { Navigate(Panned(view_, frame_.Grid(), by.x(), by.y())); });
  connect(canvas_, &MapCanvas::ZoomToRequested, this, [this](QPointF from, QPointF to) {
    Navigate(ZoomedTo(view_, frame_.Grid(), from.x(), from.y(), to.x(), to.y()));
  });
  connect(canvas_, &MapCanvas::Clicked, this, &MapWindow::TraceFrom);
  connect(canvas_, &MapCanvas::Hovered, this, &MapWindow::ShowHovered);
  connect(panel_, &MapPanel::ViewEdited, this, [this] {
    const QSize size = canvas_->MapSize();
    const std::optional<BasinGrid> grid = panel_->ReadFields(size.width(), size.height());
    if (!grid) {
      statusBar()->showMessage(panel_->Problem());
      return;
    }
    const BasinTexts edited = panel_->View();
    const BasinTexts& shown = view_.texts;
    // Another system or plane: the old path is not of this one.
    if (edited.a != shown.a || edited.b != shown.b || edited.c != shown.c || edited.fixed != shown.fixed ||
        edited.iterationLimit != shown.iterationLimit || edited.places != shown.places)
      ShowPath(std::nullopt, {});
    Enter({edited, *grid});
    // A view typed and entered is there to be moved with the keys.
    if (const auto* field = qobject_cast<QLineEdit*>(focusWidget()); field && panel_->isAncestorOf(field))
      canvas_->setFocus();
  });
  connect(panel_, &MapPanel::ColoursChosen, this, [this] {
    // A finished map of numbered roots is coloured again by a rule of
    // numbered roots; one being drawn, or whose pixels hold or are to hold a
    // coordinate's levels, is drawn anew.
    if (!frame_.Complete() || !basin::NumbersRoots(frame_.Grid().colours) || !basin::NumbersRoots(panel_->Colours())) {
      Rerender(Reading::Grid);
      return;
    }
    frame_.Recolour(panel_->Colours());
    canvas_->update();
    panel_->ShowLegend(frame_.Map(), frame_.Colours());
  });
}

MapWindow::~MapWindow() = default;

void MapWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* save =
      file->addAction(tr("&Save as PNG…"), this, [this] { saver_->Save(frame_.Grid(), frame_.Map()); });
  save->setShortcut(QKeySequence::Save);
  QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  copyPath_ = edit->addAction(tr("&Copy the Newton path"), this,
                              [this] { QGuiApplication::clipboard()->setText(PathLines()); });
  copyPath_->setShortcut(QKeySequence::Copy);
  copyPath_->setEnabled(false);
  edit->addAction(tr("Copy the view as a &command line"), this,
                  [this] { QGuiApplication::clipboard()->setText(ViewLine()); });

  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  const auto add = [&](const QString& text, std::initializer_list<QKeySequence> keys, auto slot) {
    QAction* action = viewMenu->addAction(text, this, [this, slot] {
      // A held key goes no faster than the picture follows: its repeats are
      // dropped until the frame of its last step covers the map.  Stepping at
      // each repeat would carry the view off the old picture, all grey,
      // before a slow plane draws its first pass.
      if (std::exchange(keyHeld_, false) && !frame_.Covered()) return;
      slot();
    });
    action->setShortcuts(QList<QKeySequence>(keys));
    return action;
  };
  const auto centre = [this] {
    const QSize size = canvas_->MapSize();
    return QPointF(size.width() / 2.0, size.height() / 2.0);
  };
  add(tr("Zoom &in"), {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
      [this, centre] { Zoom(centre(), KeyZoom); });
  add(tr("Zoom &out"), {QKeySequence(Qt::Key_Minus)}, [this, centre] { Zoom(centre(), 1 / KeyZoom); });
  const struct {
    const char* text;
    Qt::Key key;
    double dx, dy;
  } pans[] = {{QT_TR_NOOP("Pan left"), Qt::Key_Left, 1, 0},
              {QT_TR_NOOP("Pan right"), Qt::Key_Right, -1, 0},
              {QT_TR_NOOP("Pan up"), Qt::Key_Up, 0, 1},
              {QT_TR_NOOP("Pan down"), Qt::Key_Down, 0, -1}};
  for (const auto& pan : pans)
    add(tr(pan.text), {QKeySequence(pan.key)}, [this, pan] {
      const BasinGrid& grid = frame_.Grid();
      Navigate(Panned(view_, grid, pan.dx * KeyPan * grid.width, pan.dy * KeyPan * grid.height));
    });
  viewMenu->addSeparator();
  add(tr("&Back"), {QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { StepHistory(-1); });
  add(tr("&Forward"), {QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { StepHistory(1); });
  add(tr("&First view"), {QKeySequence(Qt::Key_Home)}, [this] { Navigate(HistoryOf(view_).steps.front().view); });
  viewMenu->addSeparator();
  otherPlane_ = add({}, {QKeySequence(Qt::CTRL | Qt::Key_M)}, [this] { OpenOtherPlane(); });
  otherPlane_->setEnabled(false);
  panel_->SetOtherPlaneAction(otherPlane_);
}

bool MapWindow::ShowView(const BasinTexts& view) {
  const QSize size = canvas_->MapSize();
  const auto read = CheckView(view, size.width(), size.height());
  if (const auto* problem = std::get_if<ViewProblem>(&read)) {
    statusBar()->showMessage(MapTexts::Problem(*problem));
    return false;
  }
  Enter({view, std::get<BasinGrid>(read)});
  return true;
}

bool MapWindow::ShowView(MapView view) {
  const QSize size = canvas_->MapSize();
  if (const auto problem = ResizeGrid(view.grid, size.width(), size.height())) {
    statusBar()->showMessage(MapTexts::Problem(*problem));
    return false;
  }
  Enter(view);
  return true;
}

void MapWindow::Enter(const MapView& view) {
  view_ = view;
  History& history = HistoryOf(view_);
  if (!history.steps.empty()) history.steps.resize(history.at + 1);
  history.steps.push_back({view, std::nullopt});
  history.at = history.steps.size() - 1;
  panel_->SetView(view_.texts);
  StartFrame(view_.grid);
}

bool MapWindow::Show(const std::variant<MapView, ViewProblem>& read) {
  if (const auto* problem = std::get_if<ViewProblem>(&read)) {
    statusBar()->showMessage(MapTexts::Problem(*problem));
    return false;
  }
  return ShowView(std::get<MapView>(read));
}

void MapWindow::Navigate(const std::variant<MapView, ViewProblem>& read) {
  if (frame_.Grid().width > 0) Show(read);
}

void MapWindow::Zoom(QPointF at, double factor) {
  if (frame_.Grid().width < 1) return;
  const QSize mapSize(frame_.Grid().width, frame_.Grid().height);
  // The texts of a zoomed view are rounded: zooming back by arithmetic would
  // miss the view left by a little.
  if (const auto& came = Step().zoomedBy;
      came && came->at == at && came->mapSize == mapSize && std::fabs(came->factor * factor - 1) < 1e-12) {
    StepHistory(-1);
    return;
  }
  if (Show(Zoomed(view_, frame_.Grid(), at.x(), at.y(), factor)))
    Step().zoomedBy = ZoomStep{at, factor, mapSize};
}

void MapWindow::StepHistory(int step) {
  History& history = HistoryOf(view_);
  const auto at = static_cast<std::ptrdiff_t>(history.at) + step;
  if (at < 0 || at >= static_cast<std::ptrdiff_t>(history.steps.size())) return;
  history.at = static_cast<std::size_t>(at);
  view_ = history.steps[history.at].view;
  panel_->SetView(view_.texts);
  Rerender(Reading::Grid);
}

void MapWindow::Rerender(Reading reading) {
  const QSize size = canvas_->MapSize();
  if (size.isEmpty()) return;
  if (reading == Reading::Grid) {
    const auto resized = Resized(view_, size.width(), size.height());
    if (const auto* problem = std::get_if<ViewProblem>(&resized)) {
      statusBar()->showMessage(MapTexts::Problem(*problem));
      return;
    }
    view_ = std::get<MapView>(resized);
    panel_->SetView(view_.texts);
  }
  std::variant<BasinGrid, ViewProblem> read = view_.grid;
  if (reading == Reading::Texts) {
    read = CheckView(view_.texts, size.width(), size.height());
  } else if (auto problem = ResizeGrid(std::get<BasinGrid>(read), size.width(), size.height())) {
    read = *std::move(problem);
  }
  if (const auto* problem = std::get_if<ViewProblem>(&read)) {
    statusBar()->showMessage(MapTexts::Problem(*problem));
    return;
  }
  view_.grid = std::get<BasinGrid>(read);
  // The same step of the history, at the map's new size.
  Step().view = view_;
  StartFrame(view_.grid);
}

void MapWindow::StartFrame(const BasinGrid& grid) {
  ++generation_;
  BasinGrid coloured = grid;
  panel_->SetParameterPlane(grid.VariesParameters());
  coloured.colours = panel_->Colours();
  frame_.Begin(coloured, generation_, canvas_->devicePixelRatioF());
  solved_ = 0;
  // Each pass's bands hold a pixel for each block of its stride.
  bandPixels_ = 0;
  for (const std::int32_t stride : PassStrides)
    bandPixels_ += std::int64_t{(grid.width + stride - 1) / stride} * ((grid.height + stride - 1) / stride);
  progress_->setValue(0);
  progress_->show();
  // The last legend stays until this frame's comes: with the map it holds,
  // whose storage the renderer takes back once the new legend lets it go.
  panel_->MarkLegendPrevious();
  renderer_->Render(coloured, generation_, panel_->LegendOrdering());
  UpdateTitle();
  canvas_->update();
  RefreshHovered();
}

void MapWindow::UpdateTitle() {
  const auto name = [](const std::string& assignment) { return FromUtf8(assignment.substr(0, assignment.find('='))); };
  QStringList fixed;
  for (const std::string& assignment : panel_->View().fixed)
    fixed << FromUtf8(assignment).replace(QLatin1Char('='), QStringLiteral(" = "));
  setWindowTitle(tr("newton3 basin map — %1 × %2, %3")
                     .arg(name(view_.texts.across), name(view_.texts.down), fixed.join(QStringLiteral(", "))));
  otherPlane_->setText(IsParameterPlane(view_) ? tr("Open the &start-point map of these parameters")
                                               : tr("Open the &parameter plane of this start point"));
}

bool MapWindow::PixelAt(QPointF at, std::int32_t& i, std::int32_t& j, QuantityPoint& point) const {
  const BasinGrid& grid = frame_.Grid();
  i = static_cast<std::int32_t>(std::floor(at.x()));
  j = static_cast<std::int32_t>(std::floor(at.y()));
  if (grid.width < 1 || i < 0 || j < 0 || i >= grid.width || j >= grid.height) return false;
  point = PointOfPixel(grid, i, j);
  return true;
}

void MapWindow::TraceFrom(QPointF at) {
  std::int32_t i, j;
  QuantityPoint point;
  if (!PixelAt(at, i, j, point)) return;
  ShowPath(PathFrom(frame_.Grid(), point), point);
}

void MapWindow::ShowPath(std::optional<NewtonPath> path, const QuantityPoint& point) {
  path_ = std::move(path);
  pathPoint_ = point;
  pathStart_ = path_ ? FromUtf8(PointTexts(point, 0)) : QString();
  canvas_->SetPath(path_ ? path_->points : std::vector<std::array<Extended, 3>>{}, point);
  panel_->ShowPath(path_ ? &*path_ : nullptr, pathStart_);
  otherPlane_->setEnabled(path_.has_value());
  copyPath_->setEnabled(path_.has_value());
}

void MapWindow::OpenOtherPlane() {
  if (!path_) return;
  const bool toParameters = !IsParameterPlane(view_);
  const History& other = histories_[toParameters ? 1 : 0];
  const MapView base = other.steps.empty() ? OpenedView(toParameters ? DefaultParameterView() : DefaultView())
                                           : other.steps[other.at].view;
  const auto through = Through(base, pathPoint_);
  if (const auto* problem = std::get_if<ViewProblem>(&through)) {
    statusBar()->showMessage(MapTexts::Problem(*problem));
    return;
  }
  const QSize size = canvas_->MapSize();
  Show(Resized(std::get<MapView>(through), size.width(), size.height()));
}

QString MapWindow::PathLines() const {
  QString lines;
  if (!path_) return lines;
  lines = FromUtf8(StartLine(*path_)) + QLatin1Char('\n');
  for (const std::string& line : path_->lines) lines += FromUtf8(line) + QLatin1Char('\n');
  return lines;
}

QString MapWindow::ViewLine() const {
  // The rule is the panel's, not the view's, yet the picture's bytes follow it.
  BasinTexts texts = view_.texts;
  texts.colours = basin::NameOf(panel_->Colours());
  return FromUtf8(ViewCommandLine(texts, frame_.Grid().width, frame_.Grid().height, DecimalSeparatorChar));
}

void MapWindow::ShowHovered(QPointF at) {
  hovered_ = at;
  RefreshHovered();
}

void MapWindow::RefreshHovered() {
  std::int32_t i, j;
  QuantityPoint point;
  if (!hovered_ || !PixelAt(*hovered_, i, j, point)) return;
  // A value that no text reads back as is marked: its text is the nearest.
  const auto spaced = [&point](std::size_t first) {
    QStringList texts;
    for (std::size_t k = first; k < first + 3; ++k) {
      const ValueText value = TextOfValue(point[k]);
      texts << (value.readsBack ? QString() : QStringLiteral("≈")) + FromUtf8(value.text);
    }
    return texts.join(QStringLiteral("  "));
  };
  QString text = frame_.Grid().VariesParameters() ? tr("a, b, c: %1; from %2").arg(spaced(3), spaced(0)) : spaced(0);
  if (const auto pixel = frame_.PixelAt(i, j)) {
    text += QStringLiteral(" — ") + MapTexts::Outcome(pixel->outcome) + QStringLiteral(", ") +
            tr("%n iteration(s)", nullptr, pixel->iterations);
    // A map coloured by value numbers no roots: the pixel's is solved again,
    // as many iterations as it took.
    if (pixel->outcome == basin::PixelOutcome::Converged && !basin::NumbersRoots(frame_.Grid().colours))
      text += QStringLiteral(", ") + tr("root: %1").arg(FromUtf8(basin::SolvedRootTexts(frame_.Grid(), i, j))
                                                            .replace(QLatin1Char('\t'), QStringLiteral("  ")));
    else if (pixel->outcome == basin::PixelOutcome::Converged)
      text += QStringLiteral(", ") + tr("root %1%2: %3")
                                         .arg(pixel->root + 1)
                                         .arg(frame_.Complete() ? QString() : tr(" (provisional)"))
                                         .arg(FromUtf8(frame_.RootTexts(*pixel)).replace(QLatin1Char('\t'), QStringLiteral("  ")));
  }
  statusBar()->showMessage(text);
}

bool MapWindow::event(QEvent* event) {
  // Every key comes to the window's shortcuts as an override first.  X
  // repeats a held key as a release and a press at the same time, which
  // the platform does not always flag as a repeat; a time of 0 is unknown.
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    released_ = {key->key(), key->timestamp()};
    keyHeld_ = false;
  } else if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    keyHeld_ = key->isAutoRepeat() || (key->timestamp() != 0 && key->timestamp() == released_.timestamp &&
                                       key->key() == released_.key);
  }
  return QMainWindow::event(event);
}

void MapWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && reloadSeparator) {
    // The workers read the separator: none may run while it changes.
    renderer_->StopAndWait();
    LoadDecimalSeparator();
    // The texts shown may name other numbers now, or none.
    Rerender(Reading::Texts);
  }
  QMainWindow::changeEvent(event);
}

}  // namespace newton3::map
