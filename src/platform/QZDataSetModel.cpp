#include "QZDataSetModel.h"

#include "QZDialect.h"

#include <cmath>

namespace qz {

QString displayFloat(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        return floatText(v);
    // "d.dddddddddddddde+XX": the 15 digits and the decimal exponent.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    const int mark = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(mark).remove(QLatin1Char('.'));
    const int exponent = e.mid(mark + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out = v < 0 ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        return out + QLatin1Char('E') + QString::number(exponent);
    }
    if (exponent < 0)
        return out + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    if (digits.size() <= exponent + 1)
        return out + digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    return out + digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
}

QString displayText(FieldKind kind, const QVariant& v)
{
    const bool floating = kind == FieldKind::Float || kind == FieldKind::Currency;
    if (floating && v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString)
        return displayFloat(v.toDouble());
    return Field::textOf(kind, v);
}

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setSource(DataSource* source) { setDataSource(source); }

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
    if (!ds || !ds->active() || !index.isValid() || index.row() >= ds->recordCount())
        return {};
    Field* f = fieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(f->kind(), ds->valueAt(index.row(), index.column()));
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

void DataSetModel::stateChanged() { recordChanged(nullptr); }

void DataSetModel::rowInserted(int row)
{
    DataSet* ds = dataSet();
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
