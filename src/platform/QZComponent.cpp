/*
 * Keeps a component's tag as a dynamic property and walks the QObject child tree to list or find
 * components; a null object gives 0, an empty list or null instead of failing.
 */
#include "QZComponent.h"

#include <QVariant>

namespace qz {

int tagOf(const QObject* o) { return o ? o->property("tag").toInt() : 0; }

void setTag(QObject* o, int tag)
{
    if (o)
        o->setProperty("tag", tag);
}

namespace {
void collect(const QObject* o, QList<QObject*>& out)
{
    for (QObject* c : o->children()) {
        // A window being destroyed has its deleted children already nulled here.
        if (!c)
            continue;
        // A parent goes in before its children, so findComponent meets the outer of two equal
        // names first.
        out.append(c);
        collect(c, out);
    }
}
} // namespace

QList<QObject*> componentsOf(const QObject* owner)
{
    QList<QObject*> out;
    if (owner)
        collect(owner, out);
    return out;
}

QObject* findComponent(const QObject* owner, const QString& name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    for (QObject* c : componentsOf(owner))
        if (c->objectName() == name)
            return c;
    return nullptr;
}

} // namespace qz
