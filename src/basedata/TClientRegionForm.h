#pragma once
// The client-region code tree.
#include "TCodeTreeForm.h"

class TClientRegionForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TClientRegionForm(QWidget* owner = nullptr);
    // The first record kind that still names the region; empty: it may go.
    static QString RegionUsageRefusal(const QString& id);

protected:
    QString UsageRefusal(const QString& id) override;
};
