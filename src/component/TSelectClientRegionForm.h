#pragma once
// Picks one client region from the region tree.
#include "TSelectCodeTreeForm.h"

class TSelectClientRegionForm : public TSelectCodeTreeForm {
    Q_OBJECT
public:
    explicit TSelectClientRegionForm(QWidget* parent = nullptr);
    // The chosen region: "G001" and the root text right after creation.
    QString& RegionId;
    QString& RegionName;
};
