/*
 * Presents a data set's rows to Qt views by turning the data set's notifications into model
 * signals. rows_ and columns_ hold the counts last announced to the views, while data() reads the
 * values live from the data set. The counts therefore change between a begin and an end call, as
 * Qt requires. A row notification whose count does not fit falls back to dataSetChanged(), which
 * resets the model and takes both counts anew.
 */
#include "QZDataSetModel.h"

#include "QZDialect.h"


namespace qz {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setSource(DataSource* source) { setDataSource(source); }

// Cells have no children, so a valid parent yields 0.
int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

Field* DataSetModel::fieldAt(int column) const
{
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || column < 0 || column >= ds->fieldCount())
        return nullptr;
    return ds->field(column);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    DataSet* ds = dataSet();
    // rows_ can lag behind the data set for a moment, so the row is checked against the live
    // count.
    if (!ds || !ds->active() || !index.isValid() || index.row() >= ds->recordCount())
        return {};
    Field* f = fieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return f->displayTextOf(ds->valueAt(index.row(), index.column()));
    case Qt::EditRole:
        return ds->valueAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return f->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    Field* f = fieldAt(section);
    return f ? f->displayLabel() : QVariant();
}

void DataSetModel::activeChanged() { dataSetChanged(); }

void DataSetModel::dataSetChanged()
{
    beginResetModel();
    DataSet* ds = dataSet();
    const bool on = ds && ds->active();
    rows_ = on ? ds->recordCount() : 0;
    columns_ = on ? ds->fieldCount() : 0;
    endResetModel();
    emit currentRowChanged(on ? ds->recNo() : -1);
}

void DataSetModel::recordChanged(Field*)
{
    DataSet* ds = dataSet();
    if (ds && ds->active() && ds->recNo() >= 0 && columns_ > 0)
        emit dataChanged(index(ds->recNo(), 0), index(ds->recNo(), columns_ - 1));
}

void DataSetModel::scrolled()
{
    DataSet* ds = dataSet();
    emit currentRowChanged(ds && ds->active() ? ds->recNo() : -1);
}

// A null field means the whole record: the current row is repainted across all columns.
void DataSetModel::stateChanged() { recordChanged(nullptr); }

void DataSetModel::rowInserted(int row)
{
    DataSet* ds = dataSet();
    // With rows_ at 5, a live count of 6 is a plain insertion; 7 means more has changed than this
    // one row, and a reset brings both sides together.
    if (!ds || ds->recordCount() != rows_ + 1) {
        dataSetChanged();
        return;
    }
    beginInsertRows({}, row, row);
    rows_ = ds->recordCount();
    endInsertRows();
}

void DataSetModel::rowRemoved(int row)
{
    DataSet* ds = dataSet();
    if (!ds || ds->recordCount() != rows_ - 1) {
        dataSetChanged();
        return;
    }
    beginRemoveRows({}, row, row);
    rows_ = ds->recordCount();
    endRemoveRows();
}

void DataSetModel::rowChanged(int row)
{
    if (row >= 0 && row < rows_ && columns_ > 0)
        emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

} // namespace qz
