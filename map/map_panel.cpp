/*
 * Builds the side panel as editable texts that stay texts until they are read. SetView spreads a
 * view over the fields, View joins them back, and ReadFields first checks the numbers one by one,
 * then hands the joined view to CheckView, marking the fields at fault. The colour rule is kept
 * apart from the view, one for each kind of plane, and decides whether the legend shows its table
 * of roots or a colour bar. Edits leave as signals that carry no data, so a listener asks the
 * panel for its state; finished maps and paths come in through ShowLegend and ShowPath.
 */
#include "map/map_panel.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <tuple>

#include "basin/basin_colours.h"
#include "basin/value_scale.h"
#include "command/input_defaults.h"
#include "command/number_text.h"
#include "map/map_colour.h"
#include "map/map_texts.h"
#include "map/root_legend_model.h"

namespace newton3::map {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The field marked as not reading.
const char* const MarkStyle = "background: #FFD0D0";

// Places typed beyond the range are taken as its nearest end, as the main
// window's up-down takes them, rather than refused key by key (which left
// "19" typed as 1).
class PlacesBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // Calling digits Intermediate rather than Invalid lets the key through, while the value is still
  // not accepted: at Enter or on leaving the box, Qt calls fixup to bring it into range. Text with
  // other characters keeps the base class's verdict.
  QValidator::State validate(QString& text, int& position) const override {
    const QValidator::State state = QSpinBox::validate(text, position);
    return state == QValidator::Invalid && Digits(text) ? QValidator::Intermediate : state;
  }
  // With a range of 5 to 50, "3" becomes 5, "19" stays 19 and "700" becomes 50. A number too long
  // for 64 bits fails to read and so also becomes 50.
  void fixup(QString& text) const override {
    if (!Digits(text)) return;
    bool read = false;
    const qulonglong value = text.toULongLong(&read);
    // Compared as unsigned numbers, so the range must not begin below zero: a negative minimum
    // would turn into a huge one.
    const auto top = static_cast<qulonglong>(maximum()), bottom = static_cast<qulonglong>(minimum());
    text = QString::number(!read || value > top ? top : std::max(value, bottom));
  }

 private:
  // Only the ASCII digits count, and empty text is not digits, so a cleared box is left to
  // QSpinBox's own rules.
  static bool Digits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  }
};

// A colour framed in `frame`, so that white shows on a white list and
// black on a black one.
QIcon Swatch(basin::Rgb colour, const QColor& frame) {
  // The whole square takes the frame's colour, then the inner 10 x 10 is painted over, leaving a
  // border one pixel wide.
  QPixmap pixmap(12, 12);
  pixmap.fill(frame);
  QPainter painter(&pixmap);
  painter.fillRect(pixmap.rect().adjusted(1, 1, -1, -1), QColor(ToQRgb(colour)));
  return QIcon(pixmap);
}

// The value rule's scale: the colours of one iteration, level by level, the
// values of every other mark under it, and the coordinate above.
QPixmap ColourBarPicture(basin::ColourRule rule, const QFont& font) {
  const QFontMetrics metrics(font);
  const int line = metrics.height();
  // Half a label's width on each side, so that a label centred on a mark at either end of the bar
  // is not cut off. It holds for labels up to the width of "0.0001".
  const int margin = metrics.horizontalAdvance(QStringLiteral("0.0001")) / 2 + 1;
  // Stacked from the top: title, bar, marks, labels. With a line of 16 pixels the bar starts at
  // 18, the labels at 38, and the picture is 54 high.
  const int barTop = line + 2, barHeight = line, labelsTop = barTop + barHeight + 4;
  // One pixel column for each level, so a tick's level is also its offset along the bar.
  const int length = static_cast<int>(basin::ValueLevels);
  QPixmap pixmap(length + 2 * margin, labelsTop + line);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setFont(font);
  painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 0, pixmap.width(), line), Qt::AlignLeft,
                   MapTexts::Quantity(basin::ValueCoordinate(rule)) + QStringLiteral(", ") +
                       MapPanel::tr("log scale"));
  for (int level = 0; level < length; ++level)
    painter.fillRect(margin + level, barTop, 1, barHeight,
                     QColor(ToQRgb(basin::ValueColour(static_cast<std::uint32_t>(level), 1))));
  for (std::size_t k = 0; k < std::size(basin::ValueTicks); ++k) {
    const basin::ValueTick& tick = basin::ValueTicks[k];
    const int x = margin + static_cast<int>(tick.level);
    painter.drawLine(x, barTop + barHeight, x, barTop + barHeight + 3);
    // Each tick gets its mark, but only those at even places (0, 2, 4 and so on) a label, which
    // leaves room between the texts.
    if (k % 2 != 0) continue;
    const QString text = QString::fromLatin1(tick.text.data(), static_cast<qsizetype>(tick.text.size()));
    const int width = metrics.horizontalAdvance(text);
    painter.drawText(QRect(x - width / 2, labelsTop, width, line), Qt::AlignCenter, text);
  }
  return pixmap;
}

// Items are added in the order of the quantities, so a box's current index is the quantity's
// index; View, SetView and UpdateVaried rely on this.
QComboBox* QuantityBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (int k = 0; k < basin::QuantityCount; ++k) box->addItem(MapTexts::Quantity(k));
  return box;
}

// "NAME=REST": the quantity's index (-1 when it names none) and REST.
std::pair<int, std::string> SplitAssignment(const std::string& text) {
  // Splits at the first equals sign only. Without one, the whole text comes back as REST with -1;
  // with an unknown name, the name is dropped and what follows the sign is kept.
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  for (int k = 0; k < basin::QuantityCount; ++k)
    if (equals != std::string::npos && name == basin::QuantityNames[static_cast<std::size_t>(k)])
      return {k, text.substr(equals + 1)};
  return {-1, equals == std::string::npos ? text : text.substr(equals + 1)};
}

}  // namespace

MapPanel::MapPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* viewBox = new QGroupBox(tr("View"), this);
  auto* form = new QFormLayout(viewBox);
  // Wide enough for most of a number as the map writes it, however narrow
  // the window.
  const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("-1.2345678901234"));
  // The object name is what MarkedFields reports, and Enter in a field made here raises
  // ViewEdited.
  const auto lineEdit = [&](const char* name) {
    auto* edit = new QLineEdit(viewBox);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(fieldWidth);
    connect(edit, &QLineEdit::returnPressed, this, &MapPanel::ViewEdited);
    return edit;
  };
  // Made in the order of QuantityNames, so that values_ is indexed by quantity; the rows are then
  // laid out in another order.
  for (int k = 0; k < basin::QuantityCount; ++k)
    values_[static_cast<std::size_t>(k)] = lineEdit(basin::QuantityNames[static_cast<std::size_t>(k)].data());
  limit_ = lineEdit("limit");
  places_ = new PlacesBox(viewBox);
  places_->setObjectName(QStringLiteral("places"));
  places_->setRange(PlacesRange.min, PlacesRange.max);
  // A number typed is taken at Enter, not a render for each of its digits.
  places_->setKeyboardTracking(false);
  // The parameters, then the start point: the value of each quantity that
  // no axis varies.
  for (const int k : {3, 4, 5, 0, 1, 2}) form->addRow(MapTexts::Quantity(k), values_[static_cast<std::size_t>(k)]);
  form->addRow(tr("Iteration limit"), limit_);
  form->addRow(tr("Decimal places"), places_);

  // Sets the three members through references and names the widgets after `id`: "across" gives
  // acrossName, acrossLo and acrossHi.
  const auto rangeRow = [&](const QString& label, QComboBox*& name, QLineEdit*& lo, QLineEdit*& hi, const char* id) {
    name = QuantityBox(viewBox);
    name->setObjectName(QString::fromLatin1(id) + QStringLiteral("Name"));
    lo = lineEdit((std::string(id) + "Lo").c_str());
    hi = lineEdit((std::string(id) + "Hi").c_str());
    auto* row = new QHBoxLayout;
    row->addWidget(name);
    row->addWidget(lo, 1);
    row->addWidget(new QLabel(QStringLiteral("…"), viewBox));
    row->addWidget(hi, 1);
    form->addRow(label, row);
  };
  rangeRow(tr("Across"), acrossName_, acrossLo_, acrossHi_, "across");
  rangeRow(tr("Up"), upName_, upLo_, upHi_, "up");
  // QComboBox::activated comes only from the user's choice, so SetView can set these boxes without
  // raising ViewEdited. The fields are enabled anew before the signal, so a listener finds them up
  // to date.
  for (QComboBox* box : {acrossName_, upName_})
    connect(box, &QComboBox::activated, this, [this] {
      UpdateVaried();
      emit ViewEdited();
    });
  // Unlike activated, valueChanged also fires when the program sets the value, which is why
  // SetView blocks this box's signals.
  connect(places_, &QSpinBox::valueChanged, this, &MapPanel::ViewEdited);
  // Not part of the view: another rule colours the map again, solving nothing.
  colours_ = new QComboBox(viewBox);
  colours_->setObjectName(QStringLiteral("colours"));
  // The rule travels as the item's data, so the order of the list is free: the choice is read by
  // currentData and set by findData.
  for (const basin::ColourRuleName& entry : basin::ColourRuleNames)
    colours_->addItem(MapTexts::Colours(entry.rule), static_cast<int>(entry.rule));
  form->addRow(tr("Colours"), colours_);
  connect(colours_, &QComboBox::activated, this, [this] {
    // Stored before the signal goes out, so that a listener calling Colours gets the new rule.
    // Only the kind of plane shown changes its rule.
    rules_[parameterPlane_ ? 1 : 0] = static_cast<basin::ColourRule>(colours_->currentData().toInt());
    UpdateLegendKind();
    emit ColoursChosen();
  });
  layout->addWidget(viewBox);

  legendBox_ = new QGroupBox(this);
  auto* legendLayout = new QVBoxLayout(legendBox_);
  roots_ = new QTreeView(legendBox_);
  roots_->setObjectName(QStringLiteral("roots"));
  rootModel_ = new RootLegendModel(roots_);
  roots_->setModel(rootModel_);
  roots_->setRootIsDecorated(false);
  roots_->setUniformRowHeights(true);
  roots_->setSortingEnabled(true);
  roots_->sortByColumn(RootColumn, Qt::AscendingOrder);
  failures_ = new QTreeWidget(legendBox_);
  failures_->setObjectName(QStringLiteral("failures"));
  failures_->setHeaderLabels({tr("Failure"), tr("Pixels")});
  failures_->setRootIsDecorated(false);
  // As tall as its rows, one for each way a start point fails, which are
  // measured on the rows themselves.
  FillFailures(nullptr);
  // Header, frame on both sides and one row for each outcome but the first, which FillFailures
  // leaves out. A row must be present here, since sizeHintForRow gives -1 for an empty list.
  failures_->setFixedHeight(failures_->header()->sizeHint().height() + 2 * failures_->frameWidth() +
                            (basin::OutcomeCount - 1) * failures_->sizeHintForRow(0));
  // The rows served for measuring only; ShowLegend adds them again with their counts.
  failures_->clear();
  const int line = fontMetrics().height();
  roots_->setMinimumHeight(5 * line);
  colourBar_ = new QLabel(legendBox_);
  colourBar_->setObjectName(QStringLiteral("colourBar"));
  colourBar_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  legendLayout->addWidget(colourBar_);
  legendLayout->addWidget(roots_, 2);
  legendLayout->addWidget(failures_, 1);
  layout->addWidget(legendBox_, 2);
  MarkLegend(false);

  auto* pathBox = new QGroupBox(tr("Newton path"), this);
  auto* pathLayout = new QVBoxLayout(pathBox);
  path_ = new QPlainTextEdit(pathBox);
  path_->setObjectName(QStringLiteral("path"));
  path_->setReadOnly(true);
  path_->setLineWrapMode(QPlainTextEdit::NoWrap);
  path_->setPlaceholderText(tr("Click the map to trace the path from a start point."));
  path_->setMinimumHeight(4 * line);
  copyStart_ = new QPushButton(tr("Copy start point"), pathBox);
  copyStart_->setObjectName(QStringLiteral("copyStart"));
  copyStart_->setEnabled(false);
  // The texts are looked up at the click, so one connection serves whichever path was shown last.
  connect(copyStart_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(startTexts_); });
  otherPlane_ = new QToolButton(pathBox);
  otherPlane_->setObjectName(QStringLiteral("otherPlane"));
  otherPlane_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  otherPlane_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Hidden until SetOtherPlaneAction gives it an action, as it has neither text nor effect before.
  otherPlane_->hide();
  pathLayout->addWidget(path_);
  pathLayout->addWidget(copyStart_);
  pathLayout->addWidget(otherPlane_);
  layout->addWidget(pathBox, 1);
  // Comes last because it uses the colours box, the roots' table and the colour bar, which must
  // exist by then.
  SetParameterPlane(false);
}

void MapPanel::SetParameterPlane(bool parameterPlane) {
  parameterPlane_ = parameterPlane;
  // Setting the index from here does not emit activated, so changing the kind of plane raises no
  // ColoursChosen.
  colours_->setCurrentIndex(colours_->findData(static_cast<int>(rules_[parameterPlane ? 1 : 0])));
  UpdateLegendKind();
}

void MapPanel::UpdateLegendKind() {
  const basin::ColourRule rule = Colours();
  const bool values = !basin::NumbersRoots(rule);
  roots_->setVisible(!values);
  colourBar_->setVisible(values);
  // The bar is painted anew for the rule, since its title and scale depend on the rule's
  // coordinate; while roots are shown it is left as it was.
  if (values) colourBar_->setPixmap(ColourBarPicture(rule, font()));
}

void MapPanel::SetOtherPlaneAction(QAction* action) {
  // The button takes its text and enabled state from the action and triggers it when clicked.
  otherPlane_->setDefaultAction(action);
  otherPlane_->show();
}

BasinTexts MapPanel::View() const {
  BasinTexts view;
  view.a = ToUtf8(values_[3]->text());
  view.b = ToUtf8(values_[4]->text());
  view.c = ToUtf8(values_[5]->text());
  view.iterationLimit = ToUtf8(limit_->text());
  view.places = places_->value();
  // Joined as NAME=LO:HI, the form SetView takes apart again. That round trip needs the box's
  // names to equal basin::QuantityNames.
  view.across = ToUtf8(acrossName_->currentText() + QLatin1Char('=') + acrossLo_->text() + QLatin1Char(':') + acrossHi_->text());
  // The Up row fills `down`, its lower field first, as SetView reads it back.
  view.down = ToUtf8(upName_->currentText() + QLatin1Char('=') + upLo_->text() + QLatin1Char(':') + upHi_->text());
  view.fixed.clear();
  // Only the start point's coordinates are fixed here, as the parameters have texts of their own.
  // With the axes on quantities 0 and 1, one entry for quantity 2 is left; with both on
  // parameters, there are three.
  for (int k = 0; k < 3; ++k)
    if (k != acrossName_->currentIndex() && k != upName_->currentIndex())
      view.fixed.push_back(ToUtf8(MapTexts::Quantity(k) + QLatin1Char('=') + values_[static_cast<std::size_t>(k)]->text()));
  return view;
}

void MapPanel::SetView(const BasinTexts& view) {
  // Without this, setting the places would raise ViewEdited while the fields are still half
  // filled.
  const QSignalBlocker blocker(places_);
  const std::string_view start[3] = {DefaultInputTexts.x1, DefaultInputTexts.x2, DefaultInputTexts.x3};
  // The start values go in first and the view's fixed values over them, so a coordinate that an
  // axis varies also has a value ready for when it is varied no longer.
  for (int k = 0; k < 3; ++k) values_[static_cast<std::size_t>(k)]->setText(FromUtf8(std::string(start[k])));
  values_[3]->setText(FromUtf8(view.a));
  values_[4]->setText(FromUtf8(view.b));
  values_[5]->setText(FromUtf8(view.c));
  // A value that --fix gives is the quantity's, a parameter's too.
  for (const std::string& fix : view.fixed)
    if (const auto [quantity, value] = SplitAssignment(fix); quantity >= 0)
      values_[static_cast<std::size_t>(quantity)]->setText(FromUtf8(value));
  limit_->setText(FromUtf8(view.iterationLimit));
  places_->setValue(view.places);
  const auto setRange = [](const std::string& text, QComboBox* name, QLineEdit* lo, QLineEdit* hi) {
    const auto [quantity, range] = SplitAssignment(text);
    // A name that is not known gives -1, shown as the first quantity. A range that does not split
    // goes whole into the lower field and leaves the upper one empty, so the text stays there to
    // be corrected.
    name->setCurrentIndex(std::max(quantity, 0));
    const auto split = basin::SplitRange(range);
    lo->setText(FromUtf8(split ? split->first : range));
    hi->setText(FromUtf8(split ? split->second : std::string()));
    // A deep view's ends are long: show where they begin, not their last digits.
    lo->setCursorPosition(0);
    hi->setCursorPosition(0);
  };
  setRange(view.across, acrossName_, acrossLo_, acrossHi_);
  setRange(view.down, upName_, upLo_, upHi_);
  // Needed here because setting the boxes' indices above does not emit activated.
  UpdateVaried();
  for (QWidget* field : findChildren<QWidget*>()) Mark(field, {});
}

void MapPanel::UpdateVaried() {
  // A field switched off keeps its text, which serves again once the axis moves to another
  // quantity.
  for (int k = 0; k < basin::QuantityCount; ++k)
    values_[static_cast<std::size_t>(k)]->setEnabled(k != acrossName_->currentIndex() && k != upName_->currentIndex());
}

void MapPanel::Mark(QWidget* field, const QString& reason) {
  // The first reason given is kept: later ones still reach their fields, but not Problem. An empty
  // reason clears the field's mark and leaves problem_ as it is.
  if (problem_.isEmpty()) problem_ = reason;
  field->setToolTip(reason);
  field->setStyleSheet(reason.isEmpty() ? QString() : QString::fromLatin1(MarkStyle));
  field->setProperty("marked", !reason.isEmpty());
}

QStringList MapPanel::MarkedFields() const {
  QStringList marked;
  for (const QWidget* field : findChildren<QWidget*>())
    if (field->property("marked").toBool()) marked << field->objectName();
  return marked;
}

// An axis's problem marks its name and both ends, as any of the three may be at fault. A problem
// of the size, or of a fixed value whose quantity is not known, has no field here and falls to the
// panel itself.
std::vector<QWidget*> MapPanel::FieldsOf(ViewField field, int quantity) {
  switch (field) {
    case ViewField::A: return {values_[3]};
    case ViewField::B: return {values_[4]};
    case ViewField::C: return {values_[5]};
    case ViewField::Limit: return {limit_};
    case ViewField::Places: return {places_};
    case ViewField::Across: return {acrossName_, acrossLo_, acrossHi_};
    case ViewField::Down: return {upName_, upLo_, upHi_};
    case ViewField::Fixed:
      if (basin::IsQuantity(quantity)) return {values_[static_cast<std::size_t>(quantity)]};
      break;
    case ViewField::Size: break;
  }
  return {this};
}

std::optional<BasinGrid> MapPanel::ReadFields(std::int32_t width, std::int32_t height) {
  for (QWidget* field : findChildren<QWidget*>()) Mark(field, {});
  // Cleared by hand, because the unmarking above does not empty it and Mark would then keep the
  // old reason.
  problem_.clear();
  // Every number that does not read is marked, not only the first.
  bool unread = false;
  // The order decides which reason Problem gives when several fields fail: the parameters first,
  // then the axes' ends, then the start point. The ends carry -1, as they belong to an axis rather
  // than to one quantity.
  const std::tuple<QLineEdit*, ViewField, int> numbers[] = {
      {values_[3], ViewField::A, 3},          {values_[4], ViewField::B, 4},          {values_[5], ViewField::C, 5},
      {acrossLo_, ViewField::Across, -1},      {acrossHi_, ViewField::Across, -1},      {upLo_, ViewField::Down, -1},
      {upHi_, ViewField::Down, -1},            {values_[0], ViewField::Fixed, 0},       {values_[1], ViewField::Fixed, 1},
      {values_[2], ViewField::Fixed, 2}};
  for (const auto& [field, name, quantity] : numbers) {
    const std::string text = ToUtf8(field->text());
    if (const auto fault = NumberFault(text)) {
      Mark(field, MapTexts::Problem({name, *fault, text, {}, quantity}));
      unread = true;
    }
  }
  try {
    // Called only to see whether it throws; the number itself is not used, since CheckView gets
    // the text.
    TextToInteger(ToUtf8(limit_->text()));
  } catch (const EConvertError&) {
    Mark(limit_, MapTexts::Problem({ViewField::Limit, ViewFault::NotAWholeNumber, ToUtf8(limit_->text())}));
    unread = true;
  }
  // CheckView reports a single problem, so it is asked only once the fields read one by one. It
  // then judges the view as a whole, at the size given.
  if (unread) return std::nullopt;
  const auto read = CheckView(View(), width, height);
  if (const auto* grid = std::get_if<BasinGrid>(&read)) return *grid;
  const ViewProblem& problem = std::get<ViewProblem>(read);
  for (QWidget* field : FieldsOf(problem.field, problem.coordinate)) Mark(field, MapTexts::Problem(problem));
  return std::nullopt;
}

basin::ColourRule MapPanel::Colours() const { return rules_[parameterPlane_ ? 1 : 0]; }

void MapPanel::ShowLegend(std::shared_ptr<const basin::BasinMap> map,
                          std::shared_ptr<const basin::MapColours> colours, const LegendOrder* order) {
  MarkLegend(false);
  failures_->clear();
  // `map` is passed as a copy because it is used again below, while `colours` is needed no more
  // and is moved. A null map leaves the failures' list empty.
  rootModel_->SetMap(map, std::move(colours), order);
  if (map) FillFailures(map.get());
}

void MapPanel::FillFailures(const basin::BasinMap* map) {
  // Starts at 1, as outcome 0 is not a failure. Rows are appended, so the list must be cleared
  // before each call; a failure that no pixel met still has its row, with 0.
  for (int outcome = 1; outcome < basin::OutcomeCount; ++outcome) {
    auto* item = new QTreeWidgetItem(failures_);
    item->setIcon(0, Swatch(basin::OutcomeColour(static_cast<basin::PixelOutcome>(outcome)),
                            failures_->palette().color(QPalette::Text)));
    item->setText(0, MapTexts::Outcome(static_cast<basin::PixelOutcome>(outcome)));
    if (map) item->setText(1, QString::number(map->counts[static_cast<std::size_t>(outcome)]));
  }
  failures_->resizeColumnToContents(0);
}

void MapPanel::MarkLegendPrevious() { MarkLegend(true); }

void MapPanel::MarkLegend(bool previous) {
  legendBox_->setTitle(previous ? tr("Roots of the previous view") : tr("Roots"));
  // Greyed as a disabled legend is, yet it still scrolls, sorts and keeps
  // the focus: the box disabled would hand the focus on.
  QPalette greyed;
  // The colours come from the panel's palette, not the box's, so marking twice changes nothing
  // more. When `previous` is false the palette stays empty, and setting it returns the box to the
  // colours it inherits.
  if (previous)
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        greyed.setColor(group, role, palette().color(QPalette::Disabled, role));
  legendBox_->setPalette(greyed);
}

LegendSort MapPanel::LegendOrdering() const { return rootModel_->Sort(); }

void MapPanel::ShowPath(const NewtonPath* path, const QString& startTexts) {
  startTexts_ = startTexts;
  copyStart_->setEnabled(path != nullptr);
  // Clearing the text brings the placeholder back, with its hint to click the map.
  if (!path) {
    path_->clear();
    return;
  }
  // The text is the start line, the path's lines, a blank line and how the path ended, put
  // together first so that the view is set once.
  QString text = FromUtf8(StartLine(*path)) + QLatin1Char('\n');
  for (const std::string& line : path->lines) text += FromUtf8(line) + QLatin1Char('\n');
  text += QLatin1Char('\n') + MapTexts::PathEnd(*path);
  path_->setPlainText(text);
}

}  // namespace newton3::map
