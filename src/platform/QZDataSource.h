#pragma once
// The link between a data set and the controls and grids that show it.
#include "QZDataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace qz {

// Something that follows a data source: a bound control, a grid model.
class DataLink {
public:
    virtual ~DataLink();
    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    DataSet* dataSet() const;
    bool active() const;

    // Puts the data set into edit when its source allows it; false otherwise.
    bool edit();

    // Notifications (default: nothing).
    virtual void activeChanged() {}
    virtual void stateChanged() {}
    virtual void dataSetChanged() {}
    virtual void recordChanged(Field*) {}
    virtual void scrolled() {}
    virtual void updateData() {}
    virtual void rowInserted(int) { dataSetChanged(); }
    virtual void rowRemoved(int) { dataSetChanged(); }
    virtual void rowChanged(int) {}
    virtual void rowsRead() {}

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

// A data link for one field of the data set (edits, combo boxes).
class FieldDataLink : public DataLink {
public:
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& n) { fieldName_ = n; }
    Field* field() const;
    bool canModify() const;
    // The control calls these.
    std::function<void()> OnDataChange;    // show the field's value
    std::function<void()> OnUpdateData;    // write the control's text
    std::function<void()> OnStateChange;   // read-only / colours follow the state
    bool controlModified = false;

    void activeChanged() override { show(); }
    void stateChanged() override
    {
        if (OnStateChange)
            OnStateChange();
        show();
    }
    void dataSetChanged() override { show(); }
    void recordChanged(Field* f) override
    {
        if (!f || f == field())
            show();
    }
    void scrolled() override { show(); }
    void updateData() override
    {
        if (controlModified && OnUpdateData)
            OnUpdateData();
        controlModified = false;
    }

private:
    void show()
    {
        controlModified = false;
        if (OnDataChange)
            OnDataChange();
    }
    QString fieldName_;
};

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* owner = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* ds);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool a) { autoEdit_ = a; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    DataSetState state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    void addLink(DataLink* link);
    void removeLink(DataLink* link);
    const std::vector<DataLink*>& links() const { return links_; }

    // Window handlers.
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&, Field*)> OnDataChange;

    // Called by the data set.
    void dataEvent(DataEvent e, int row, Field* f);

protected:
    virtual void stateChangeEvent();

private:
    QPointer<DataSet> dataSet_;
    std::vector<DataLink*> links_;
    bool autoEdit_ = true;
    bool enabled_ = true;
    int tag_ = 0;
};

} // namespace qz
