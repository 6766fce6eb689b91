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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basin/basin_colours.h"
#include "command/input_defaults.h"
#include "command/number_text.h"

namespace newton3::map {

QString OutcomeText(basin::PixelOutcome outcome) {
  switch (outcome) {
    case basin::PixelOutcome::Converged: return MapPanel::tr("converged");
    case basin::PixelOutcome::Singular: return MapPanel::tr("singular matrix");
    case basin::PixelOutcome::Limit: return MapPanel::tr("iteration limit");
    case basin::PixelOutcome::ZeroDivide: return MapPanel::tr("division by zero");
    case basin::PixelOutcome::Overflow: return MapPanel::tr("overflow");
    case basin::PixelOutcome::Invalid: return MapPanel::tr("invalid operation");
  }
  return {};
}
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The field marked as not reading.
const char* const MarkStyle = "background: #FFD0D0";

// Sorts by the number of pixels as a number, the other columns as text.
class LegendItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column <= 1) return data(column, Qt::UserRole).toULongLong() < other.data(column, Qt::UserRole).toULongLong();
    return QTreeWidgetItem::operator<(other);
  }
};

QIcon Swatch(basin::Rgb colour) {
  QPixmap pixmap(12, 12);
  pixmap.fill(QColor(colour.red, colour.green, colour.blue));
  return QIcon(pixmap);
}

QComboBox* CoordinateBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const std::string_view name : basin::CoordinateNames) box->addItem(QString::fromLatin1(name.data(), 2));
  return box;
}

// "NAME=REST": the coordinate's index (0 when it names none) and REST.
std::pair<int, std::string> SplitAssignment(const std::string& text) {
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  for (int k = 0; k < 3; ++k)
    if (name == basin::CoordinateNames[k]) return {k, text.substr(equals + 1)};
  return {0, equals == std::string::npos ? text : text.substr(equals + 1)};
}

}  // namespace

MapPanel::MapPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* viewBox = new QGroupBox(tr("View"), this);
  auto* form = new QFormLayout(viewBox);
  const auto lineEdit = [&](const char* name) {
    auto* edit = new QLineEdit(viewBox);
    edit->setObjectName(QString::fromLatin1(name));
    connect(edit, &QLineEdit::returnPressed, this, &MapPanel::ViewEdited);
    return edit;
  };
  a_ = lineEdit("a");
  b_ = lineEdit("b");
  c_ = lineEdit("c");
  limit_ = lineEdit("limit");
  places_ = new QSpinBox(viewBox);
  places_->setObjectName(QStringLiteral("places"));
  places_->setRange(PlacesRange.min, PlacesRange.max);
  form->addRow(QStringLiteral("a"), a_);
  form->addRow(QStringLiteral("b"), b_);
  form->addRow(QStringLiteral("c"), c_);
  form->addRow(tr("Iteration limit"), limit_);
  form->addRow(tr("Decimal places"), places_);

  const auto rangeRow = [&](const QString& label, QComboBox*& name, QLineEdit*& lo, QLineEdit*& hi, const char* id) {
    name = CoordinateBox(viewBox);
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
  fixedName_ = new QLabel(viewBox);
  fixed_ = lineEdit("fixed");
  form->addRow(fixedName_, fixed_);
  for (QComboBox* box : {acrossName_, upName_})
    connect(box, &QComboBox::activated, this, [this] {
      UpdateFixedName();
      emit ViewEdited();
    });
  connect(places_, &QSpinBox::valueChanged, this, &MapPanel::ViewEdited);
  layout->addWidget(viewBox);

  auto* legendBox = new QGroupBox(tr("Roots"), this);
  auto* legendLayout = new QVBoxLayout(legendBox);
  roots_ = new QTreeWidget(legendBox);
  roots_->setObjectName(QStringLiteral("roots"));
  roots_->setHeaderLabels({tr("Root"), tr("Pixels"), QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")});
  roots_->setRootIsDecorated(false);
  roots_->setSortingEnabled(true);
  roots_->sortByColumn(0, Qt::AscendingOrder);
  failures_ = new QTreeWidget(legendBox);
  failures_->setObjectName(QStringLiteral("failures"));
  failures_->setHeaderLabels({tr("Failure"), tr("Pixels")});
  failures_->setRootIsDecorated(false);
  failures_->setMaximumHeight(140);
  legendLayout->addWidget(roots_, 2);
  legendLayout->addWidget(failures_, 1);
  layout->addWidget(legendBox, 2);

  auto* pathBox = new QGroupBox(tr("Newton path"), this);
  auto* pathLayout = new QVBoxLayout(pathBox);
  path_ = new QPlainTextEdit(pathBox);
  path_->setObjectName(QStringLiteral("path"));
  path_->setReadOnly(true);
  path_->setLineWrapMode(QPlainTextEdit::NoWrap);
  path_->setPlaceholderText(tr("Click the map to trace the path from a start point."));
  copyStart_ = new QPushButton(tr("Copy start point"), pathBox);
  copyStart_->setEnabled(false);
  connect(copyStart_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(startTexts_); });
  pathLayout->addWidget(path_);
  pathLayout->addWidget(copyStart_);
  layout->addWidget(pathBox, 1);
}

BasinTexts MapPanel::View() const {
  BasinTexts view;
  view.a = ToUtf8(a_->text());
  view.b = ToUtf8(b_->text());
  view.c = ToUtf8(c_->text());
  view.iterationLimit = ToUtf8(limit_->text());
  view.places = places_->value();
  view.across = ToUtf8(acrossName_->currentText() + QLatin1Char('=') + acrossLo_->text() + QLatin1Char(':') + acrossHi_->text());
  view.down = ToUtf8(upName_->currentText() + QLatin1Char('=') + upLo_->text() + QLatin1Char(':') + upHi_->text());
  view.fixed = ToUtf8(fixedName_->text() + QLatin1Char('=') + fixed_->text());
  return view;
}

void MapPanel::SetView(const BasinTexts& view) {
  const QSignalBlocker blocker(places_);
  a_->setText(FromUtf8(view.a));
  b_->setText(FromUtf8(view.b));
  c_->setText(FromUtf8(view.c));
  limit_->setText(FromUtf8(view.iterationLimit));
  places_->setValue(view.places);
  const auto setRange = [](const std::string& text, QComboBox* name, QLineEdit* lo, QLineEdit* hi) {
    const auto [coordinate, range] = SplitAssignment(text);
    name->setCurrentIndex(coordinate);
    const auto split = basin::SplitRange(range);
    lo->setText(FromUtf8(split ? split->first : range));
    hi->setText(FromUtf8(split ? split->second : std::string()));
  };
  setRange(view.across, acrossName_, acrossLo_, acrossHi_);
  setRange(view.down, upName_, upLo_, upHi_);
  UpdateFixedName();
  if (view.fixed.empty()) {
    const int coordinate = 3 - acrossName_->currentIndex() - upName_->currentIndex();
    const std::string_view start[3] = {DefaultInputTexts.x1, DefaultInputTexts.x2, DefaultInputTexts.x3};
    fixed_->setText(coordinate >= 0 && coordinate < 3 ? FromUtf8(std::string(start[coordinate])) : QString());
  } else {
    fixed_->setText(FromUtf8(SplitAssignment(view.fixed).second));
  }
  for (QWidget* field : findChildren<QWidget*>()) Mark(field, {});
}

void MapPanel::UpdateFixedName() {
  const int coordinate = 3 - acrossName_->currentIndex() - upName_->currentIndex();
  fixedName_->setText(coordinate >= 0 && coordinate < 3 && acrossName_->currentIndex() != upName_->currentIndex()
                          ? acrossName_->itemText(coordinate)
                          : QStringLiteral("?"));
}

void MapPanel::Mark(QWidget* field, const QString& reason) {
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

std::optional<BasinGrid> MapPanel::ReadFields(std::int32_t width, std::int32_t height) {
  for (QWidget* field : findChildren<QWidget*>()) Mark(field, {});
  bool unread = false;
  for (QLineEdit* field : {a_, b_, c_, acrossLo_, acrossHi_, upLo_, upHi_, fixed_}) {
    try {
      TextToExtended(ToUtf8(field->text()));
    } catch (const EConvertError& error) {
      Mark(field, FromUtf8(error.Message()));
      unread = true;
    }
  }
  try {
    TextToInteger(ToUtf8(limit_->text()));
  } catch (const EConvertError& error) {
    Mark(limit_, FromUtf8(error.Message()));
    unread = true;
  }
  if (unread) return std::nullopt;
  try {
    return ReadView(View(), width, height);
  } catch (const basin::BasinInputError& error) {
    const std::string message = error.what();
    const std::string option = message.substr(0, message.find(':'));
    const QString reason = FromUtf8(message);
    if (option == "--limit") Mark(limit_, reason);
    if (option == "--places") Mark(places_, reason);
    if (option == "--x")
      for (QWidget* field : std::initializer_list<QWidget*>{acrossName_, acrossLo_, acrossHi_}) Mark(field, reason);
    if (option == "--y")
      for (QWidget* field : std::initializer_list<QWidget*>{upName_, upLo_, upHi_}) Mark(field, reason);
    if (option == "--fix") Mark(fixed_, reason);
    if (option == "--size") Mark(this, reason);
    return std::nullopt;
  }
}

void MapPanel::ShowLegend(const basin::BasinMap* map) {
  roots_->clear();
  failures_->clear();
  if (!map) return;
  roots_->setSortingEnabled(false);
  for (std::uint32_t id = 0; id < map->roots.size(); ++id) {
    auto* item = new LegendItem(roots_);
    item->setIcon(0, Swatch(basin::RootColour(id, 1)));
    item->setText(0, QString::number(id + 1));
    item->setData(0, Qt::UserRole, id + 1);
    item->setText(1, QString::number(map->roots[id].pixels));
    item->setData(1, Qt::UserRole, static_cast<qulonglong>(map->roots[id].pixels));
    const QStringList texts = FromUtf8(map->roots[id].texts).split(QLatin1Char('\t'));
    for (int k = 0; k < texts.size() && k < 3; ++k) item->setText(2 + k, texts[k]);
  }
  roots_->setSortingEnabled(true);
  for (int outcome = 1; outcome < basin::OutcomeCount; ++outcome) {
    auto* item = new QTreeWidgetItem(failures_);
    item->setIcon(0, Swatch(basin::OutcomeColour(static_cast<basin::PixelOutcome>(outcome))));
    item->setText(0, OutcomeText(static_cast<basin::PixelOutcome>(outcome)));
    item->setText(1, QString::number(map->counts[static_cast<std::size_t>(outcome)]));
  }
  failures_->resizeColumnToContents(0);
}

void MapPanel::ShowPath(const NewtonPath* path, const QString& startTexts) {
  startTexts_ = startTexts;
  copyStart_->setEnabled(path != nullptr);
  if (!path) {
    path_->clear();
    return;
  }
  QString text;
  for (const std::string& line : path->lines) text += FromUtf8(line) + QLatin1Char('\n');
  text += QLatin1Char('\n') + FromUtf8(path->end);
  path_->setPlainText(text);
}

}  // namespace newton3::map
