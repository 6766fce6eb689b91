/*
 * Shows a finished map's roots to a Qt view through one indirection: rows_ holds root indices in
 * the order shown, and a cell is looked up in the map by the index in its row. SetMap swaps map,
 * colours and order inside one model reset, while sort reorders rows_ alone and carries the view's
 * persistent indexes along. Both rely on rows_ being a permutation of the map's root indices.
 */
#include "map/root_legend_model.h"

#include <QColor>
#include <string_view>

#include "basin/basin_colours.h"
#include "map/map_colour.h"

namespace newton3::map {

RootLegendModel::RootLegendModel(QObject* parent) : QAbstractTableModel(parent) {}

void RootLegendModel::SetMap(std::shared_ptr<const basin::BasinMap> map,
                             std::shared_ptr<const basin::MapColours> colours, const LegendOrder* order) {
  beginResetModel();
  // Must be found before map_ is overwritten. The same map in new colours then keeps its rows
  // without another sort.
  const bool sameMap = map && map == map_;
  map_ = std::move(map);
  colours_ = map_ ? std::move(colours) : nullptr;
  // An order made for another column or direction than the present one is passed over, and the
  // rows of a new map are sorted here instead.
  if (!map_)
    rows_.clear();
  else if (order && order->sort == sort_ && order->rows.size() == map_->roots.size())
    rows_ = order->rows;
  else if (!sameMap)
    rows_ = RootOrder(*map_, sort_);
  endResetModel();
}

int RootLegendModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RootLegendModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : LegendColumnCount; }

QVariant RootLegendModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
  const std::uint32_t root = rows_[static_cast<std::size_t>(index.row())];
  const basin::BasinRoot& entry = map_->roots[root];
  const int column = index.column();
  if (role == Qt::DecorationRole && column == RootColumn) return QColor(ToQRgb(colours_->OfRoot(root)));
  if (role == Qt::UserRole && column == RootColumn) return root + 1;
  if (role == Qt::UserRole && column == PixelsColumn) return static_cast<qulonglong>(entry.pixels);
  if (role != Qt::DisplayRole) return {};
  if (column == RootColumn) return root + 1;
  if (column == PixelsColumn) return static_cast<qulonglong>(entry.pixels);
  const std::string_view text = RootField(entry.texts, column - X1Column);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant RootLegendModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case RootColumn: return tr("Root");
    case PixelsColumn: return tr("Pixels");
    default: return QStringLiteral("x%1").arg(section - X1Column + 1);
  }
}

void RootLegendModel::sort(int column, Qt::SortOrder order) {
  sort_ = {column, order == Qt::DescendingOrder};
  // Emitted before the persistent indexes are read, because a view may add some in answer to it to
  // remember its selection.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // A view's selection and current row follow their roots.
  const QModelIndexList before = persistentIndexList();
  std::vector<std::uint32_t> roots;
  for (const QModelIndex& index : before) roots.push_back(rows_[static_cast<std::size_t>(index.row())]);
  if (map_) rows_ = RootOrder(*map_, sort_);
  // The inverse of rows_, from root to row: rows_ of 2, 0, 1 gives rowOf of 1, 2, 0.
  std::vector<int> rowOf(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) rowOf[rows_[row]] = static_cast<int>(row);
  QModelIndexList after;
  for (qsizetype k = 0; k < before.size(); ++k)
    after << index(rowOf[roots[static_cast<std::size_t>(k)]], before[k].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace newton3::map
