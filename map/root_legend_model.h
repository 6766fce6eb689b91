// The legend of a finished map's roots as a table model: a row for each
// root of the map's table, read from the table only for the rows a view
// shows, so that a map of hundreds of thousands of roots shows at once.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "map/root_order.h"

namespace newton3::map {

class RootLegendModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RootLegendModel(QObject* parent = nullptr);

  // The roots of `map`, kept while shown, in the order last asked for, in
  // `colours`, which hold its roots; none for null.  `order`, if given and
  // made for that order, is taken as it is; the same map again keeps its
  // rows.
  void SetMap(std::shared_ptr<const basin::BasinMap> map, std::shared_ptr<const basin::MapColours> colours,
              const LegendOrder* order = nullptr);
  // The order last asked for.
  LegendSort Sort() const { return sort_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Display: the texts; decoration: the root's colour; the root's number
  // and pixels also as numbers under Qt::UserRole.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // As RootOrder orders them.
  void sort(int column, Qt::SortOrder order) override;

 private:
  std::shared_ptr<const basin::BasinMap> map_;
  std::shared_ptr<const basin::MapColours> colours_;
  std::vector<std::uint32_t> rows_;  // root indices in the order shown
  LegendSort sort_;
};

}  // namespace newton3::map
