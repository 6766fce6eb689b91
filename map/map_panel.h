// The panel beside the map: the view's texts to edit, the legend of the
// finished map, and the Newton path from the point clicked.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "map/map_view.h"
#include "map/root_order.h"
#include "map/newton_path.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace newton3::map {

class RootLegendModel;

// The window's colour rule for start-point maps until the user chooses
// another: a root keeps its hue across views and renders.
inline constexpr basin::ColourRule WindowColours = basin::ColourRule::Root;
// And for parameter planes, where nearly every pixel meets a root of its own:
// the root's value.
inline constexpr basin::ColourRule ParameterPlaneColours = basin::ColourRule::ValueX1;

class MapPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MapPanel(QWidget* parent = nullptr);

  // The fields as typed, joined into the basin options: a, b, c in theirs,
  // every coordinate of the start point that no axis varies in a --fix.
  BasinTexts View() const;
  // Fills the fields from `view`, clearing every mark.  A quantity's value
  // that `view` fixes is shown in the quantity's field; a coordinate that
  // it does not name at the window's start value.
  void SetView(const BasinTexts& view);

  // The grid of the fields at `width` x `height`, or nothing, with each field
  // that does not read, or that the view's problem names (CheckView),
  // marked and given the reason in the window's words (MapTexts) as its
  // tooltip.  Clears the marks of the fields that read.
  std::optional<BasinGrid> ReadFields(std::int32_t width, std::int32_t height);
  // The reason of the first field that the last ReadFields marked; empty:
  // none.
  const QString& Problem() const { return problem_; }

  // The fields marked now, by object name; for tests.
  QStringList MarkedFields() const;

  // The colour rule chosen for the kind of plane shown: WindowColours, or
  // ParameterPlaneColours, until the user chooses another for that kind.
  basin::ColourRule Colours() const;
  // Shows the rule of the kind of plane about to be drawn in the Colours
  // box, and the legend's roots or its colour bar as that rule has them.
  void SetParameterPlane(bool parameterPlane);

  // The legend of a finished map in its colours (by the rule chosen), both
  // kept while shown, its roots in `order` if that is the order asked for;
  // empty for null.
  void ShowLegend(std::shared_ptr<const basin::BasinMap> map, std::shared_ptr<const basin::MapColours> colours,
                  const LegendOrder* order = nullptr);
  // Keeps the legend shown, greyed and titled as the previous view's, until
  // the next ShowLegend.
  void MarkLegendPrevious();
  // The order the legend's roots are asked for in.
  LegendSort LegendOrdering() const;
  // The path from `start`, its start point (StartLine) first, or none.
  void ShowPath(const NewtonPath* path, const QString& startTexts);

  // Offers `action`, the switch to the other kind of plane, under the path.
  void SetOtherPlaneAction(QAction* action);

  QTreeView* Legend() const { return roots_; }
  // The colour bar a value rule's legend shows in place of the roots.
  QLabel* ColourBar() const { return colourBar_; }
  QPlainTextEdit* PathList() const { return path_; }

 signals:
  // Enter in a field, another coordinate chosen or the places stepped.
  void ViewEdited();
  // Another colour rule chosen.
  void ColoursChosen();

 private:
  void Mark(QWidget* field, const QString& reason);
  // The legend titled and greyed as the previous view's, or not.
  void MarkLegend(bool previous);
  // The fields that a problem of `field`, about `quantity`, marks.
  std::vector<QWidget*> FieldsOf(ViewField field, int quantity);
  // A quantity's field is for its value while no axis varies it.
  void UpdateVaried();
  // A row for each failure, with its count in `map` (none: no counts).
  void FillFailures(const basin::BasinMap* map);
  // The roots' table or the colour bar, as the rule chosen colours.
  void UpdateLegendKind();

  // The value of each quantity, as basin::QuantityNames orders them.
  std::array<QLineEdit*, basin::QuantityCount> values_;
  QLineEdit* limit_;
  QSpinBox* places_;
  QComboBox *acrossName_, *upName_;
  QLineEdit *acrossLo_, *acrossHi_, *upLo_, *upHi_;
  QComboBox* colours_;
  // The rule chosen for start-point maps (0) and parameter planes (1), and
  // the kind shown.
  std::array<basin::ColourRule, 2> rules_{WindowColours, ParameterPlaneColours};
  bool parameterPlane_ = false;
  QGroupBox* legendBox_;
  QTreeView* roots_;
  QLabel* colourBar_;
  RootLegendModel* rootModel_;
  QTreeWidget* failures_;
  QPlainTextEdit* path_;
  QPushButton* copyStart_;
  QToolButton* otherPlane_;
  QString startTexts_;
  QString problem_;
};

}  // namespace newton3::map
