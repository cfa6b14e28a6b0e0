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

// A master-detail list made of an opener's master fields and a window's own:
// the first `count` entries of `detail` stand at entries `first` onwards,
// where that window's templates count on finding them; entries the two
// leave between them are empty. The opener's list is taken as a copy.
inline TPrintFieldsArray withDetailAt(TPrintFieldsArray master, const TPrintFieldsArray& detail, size_t first, size_t count)
{
    if (master.size() < first + count)
        master.resize(first + count);
    for (size_t i = 0; i < count; ++i)
        master[first + i] = i < detail.size() ? detail[i] : TPrintFields{};
    return master;
}
