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

namespace newton3::map {

class RootLegendModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The columns: the root's number (with its colour), its pixels, x1, x2, x3.
  enum Column { RootColumn, PixelsColumn, X1Column, ColumnCount = X1Column + 3 };

  explicit RootLegendModel(QObject* parent = nullptr);

  // The roots of `map`, kept while shown, in the order last asked for, in
  // `colours`, which hold its roots; none for null.
  void SetMap(std::shared_ptr<const basin::BasinMap> map, std::shared_ptr<const basin::MapColours> colours);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Display: the texts; decoration: the root's colour; the root's number
  // and pixels also as numbers under Qt::UserRole.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The root and the pixels by number, x1, x2, x3 by value; ties by the
  // root's number.
  void sort(int column, Qt::SortOrder order) override;

 private:
  void Order();

  std::shared_ptr<const basin::BasinMap> map_;
  std::shared_ptr<const basin::MapColours> colours_;
  std::vector<std::uint32_t> rows_;  // root indices in the order shown
  int sortColumn_ = RootColumn;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace newton3::map
