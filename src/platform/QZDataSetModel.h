#pragma once
// An item model over a data set, for grids: rows are records, columns fields.
// Nothing is copied; the model reads the data set's rows as they are drawn.
#include "QZDataSource.h"

#include <QAbstractTableModel>

namespace qz {

inline QString displayText(const Field& f) { return f.displayText(); }

class DataSetModel : public QAbstractTableModel, public DataLink {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    // Follows the data set of this source (the model makes no source of its own).
    void setSource(DataSource* source);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Field* fieldAt(int column) const;

    // DataLink
    void activeChanged() override;
    void dataSetChanged() override;
    void recordChanged(Field* f) override;
    void scrolled() override;
    void stateChanged() override;
    void rowInserted(int row) override;
    void rowRemoved(int row) override;
    void rowChanged(int row) override;

signals:
    // The data set's current record moved to this row (-1 when empty).
    void currentRowChanged(int row);

private:
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace qz
