#pragma once
// The fields of one print layout, built by every printable window and read by
// the template engine.
#include <QString>

#include <vector>

struct TPrintFields {
    QString FieldName;
    QString DisplayName;
    QString DataSetAlias; // "M" header, "D" lines
    bool Master = false;
    bool Detail = false;
};
using TPrintFieldsArray = std::vector<TPrintFields>;
