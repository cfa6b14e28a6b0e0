/*
 * Passes a data set's events on to the links that show it, and connects links, source and data set
 * to one another. A link registers with a source through setDataSource(), and the source attaches
 * itself to its data set. From then on each event enters at dataEvent(), goes to the links in the
 * order they were added, and then, for some events, to the window's handler. No side owns another,
 * so every destructor here undoes its own registration.
 */
#include "QZDataSource.h"

#include <algorithm>

namespace qz {

DataLink::~DataLink()
{
    if (source_)
        source_->removeLink(this);
}

void DataLink::setDataSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->removeLink(this);
    if (source)
        source->addLink(this);
    // Also runs when the new source is null, so the link can show that it has no data now.
    activeChanged();
}

DataSet* DataLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

bool DataLink::active() const
{
    DataSet* ds = dataSet();
    return ds && ds->active();
}

bool DataLink::edit()
{
    DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return false;
    if (ds->editing())
        return true;
    // autoEdit decides about starting an edit; a data set already in edit was accepted above.
    if (!source_->autoEdit())
        return false;
    ds->edit();
    return ds->editing();
}

Field* FieldDataLink::field() const
{
    DataSet* ds = dataSet();
    return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
}

bool FieldDataLink::canModify() const
{
    Field* f = field();
    return f && !f->readOnly();
}

DataSource::DataSource(QObject* owner) : QObject(owner) {}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->detach(this);
    // Links may outlive the source. With source_ cleared, their destructors do not call back into
    // it.
    for (DataLink* l : links_)
        l->source_ = nullptr;
}

void DataSource::setDataSet(DataSet* ds)
{
    if (dataSet_ == ds)
        return;
    if (dataSet_)
        dataSet_->detach(this);
    dataSet_ = ds;
    if (ds)
        ds->attach(this);
    dataEvent(DataEvent::ActiveChanged, -1, nullptr);
}

void DataSource::addLink(DataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) != links_.end())
        return;
    links_.push_back(link);
    link->source_ = this;
}

void DataSource::removeLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->source_ == this)
        link->source_ = nullptr;
}

void DataSource::stateChangeEvent()
{
    if (OnStateChange)
        OnStateChange(*this);
}

void DataSource::dataEvent(DataEvent e, int row, Field* f)
{
    // UpdateRecord passes even a disabled source, so text typed into the controls still reaches
    // the record.
    if (!enabled_ && e != DataEvent::UpdateRecord)
        return;
    // A handler may add or remove links while the event runs. The loop walks a copy and looks each
    // link up in the live list, so one removed by an earlier handler is skipped and one added now
    // waits for the next event.
    const auto links = links_;
    auto each = [&](auto fn) {
        for (DataLink* l : links)
            if (std::find(links_.begin(), links_.end(), l) != links_.end())
                fn(l);
    };
    switch (e) {
    case DataEvent::ActiveChanged:
        each([](DataLink* l) { l->activeChanged(); });
        stateChangeEvent();
        break;
    case DataEvent::StateChanged:
        each([](DataLink* l) { l->stateChanged(); });
        stateChangeEvent();
        break;
    case DataEvent::DataSetChanged:
        each([](DataLink* l) { l->dataSetChanged(); });
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case DataEvent::RecordChanged:
        each([f](DataLink* l) { l->recordChanged(f); });
        if (OnDataChange)
            OnDataChange(*this, f);
        break;
    case DataEvent::Scrolled:
        each([](DataLink* l) { l->scrolled(); });
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case DataEvent::UpdateRecord:
        each([](DataLink* l) { l->updateData(); });
        break;
    case DataEvent::RowInserted:
        each([row](DataLink* l) { l->rowInserted(row); });
        break;
    case DataEvent::RowRemoved:
        each([row](DataLink* l) { l->rowRemoved(row); });
        break;
    case DataEvent::RowChanged:
        each([row](DataLink* l) { l->rowChanged(row); });
        break;
    case DataEvent::RowsRead:
        each([](DataLink* l) { l->rowsRead(); });
        break;
    }
}

} // namespace qz
