#pragma once
// The data set behind every editable list, editor and bill window.
// (Skeleton: the edit cycle is being built; these members are fixed.)
#include "QZDataSet.h"
#include "QZFrameworkLinks.h"
#include "QZRules.h"

class TQZDataSource;

class TQZQuery : public qz::Query {
    Q_OBJECT
public:
    explicit TQZQuery(QObject* owner = nullptr);
    ~TQZQuery() override;

    // Rule arrays: the window keeps the array, the query a pointer to it.
    void SetFieldsData(TFieldsDataArray* a) { fieldsData_ = a; }
    TFieldsDataArray* FieldsData() const { return fieldsData_; }

    QString TableName() const { return tableName_; }
    void SetTableName(const QString& name);

    // Linked grids.
    void SetDBGride(IQZGrid* g) { dbGride_ = g; }
    IQZGrid* DBGride() const { return dbGride_; }
    void SetDBNGride(IQZGrid* g) { dbnGride_ = g; }
    IQZGrid* DBNGride() const { return dbnGride_; }

private:
    TFieldsDataArray* fieldsData_ = nullptr;
    QString tableName_;
    IQZGrid* dbGride_ = nullptr;
    IQZGrid* dbnGride_ = nullptr;
};
