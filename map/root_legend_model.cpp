#include "map/root_legend_model.h"

#include <QColor>
#include <algorithm>
#include <numeric>
#include <string_view>

#include "basin/basin_colours.h"
#include "command/number_text.h"
#include "map/map_colour.h"

namespace newton3::map {
namespace {

// Field `k` (0 to 2) of "x1 TAB x2 TAB x3".
std::string_view Field(const std::string& texts, int k) {
  std::size_t begin = 0;
  for (int skip = 0; skip < k; ++skip) begin = texts.find('\t', begin) + 1;
  const std::size_t end = texts.find('\t', begin);
  return std::string_view(texts).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

RootLegendModel::RootLegendModel(QObject* parent) : QAbstractTableModel(parent) {}

void RootLegendModel::SetMap(std::shared_ptr<const basin::BasinMap> map,
                             std::shared_ptr<const basin::MapColours> colours) {
  beginResetModel();
  map_ = std::move(map);
  colours_ = map_ ? std::move(colours) : nullptr;
  rows_.resize(map_ ? map_->roots.size() : 0);
  std::iota(rows_.begin(), rows_.end(), 0u);
  if (sortColumn_ != RootColumn || sortOrder_ != Qt::AscendingOrder) Order();
  endResetModel();
}

int RootLegendModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RootLegendModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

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
  const std::string_view text = Field(entry.texts, column - X1Column);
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
  sortColumn_ = column;
  sortOrder_ = order;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // A view's selection and current row follow their roots.
  const QModelIndexList before = persistentIndexList();
  std::vector<std::uint32_t> roots;
  for (const QModelIndex& index : before) roots.push_back(rows_[static_cast<std::size_t>(index.row())]);
  Order();
  std::vector<int> rowOf(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) rowOf[rows_[row]] = static_cast<int>(row);
  QModelIndexList after;
  for (qsizetype k = 0; k < before.size(); ++k)
    after << index(rowOf[roots[static_cast<std::size_t>(k)]], before[k].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RootLegendModel::Order() {
  std::iota(rows_.begin(), rows_.end(), 0u);
  if (!map_ || rows_.empty()) return;
  // The key of each root by the column, compared as numbers.
  std::vector<Extended> keys(rows_.size());
  for (std::uint32_t root = 0; root < keys.size(); ++root) {
    if (sortColumn_ == RootColumn) {
      keys[root] = root;
    } else if (sortColumn_ == PixelsColumn) {
      keys[root] = static_cast<Extended>(map_->roots[root].pixels);
    } else {
      // Written by the map in the separator still in force: they read.
      keys[root] = TextToExtended(Field(map_->roots[root].texts, sortColumn_ - X1Column));
    }
  }
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  std::stable_sort(rows_.begin(), rows_.end(), [&](std::uint32_t p, std::uint32_t q) {
    return descending ? keys[q] < keys[p] : keys[p] < keys[q];
  });
}

}  // namespace newton3::map
