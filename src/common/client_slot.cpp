#include "common/client_slot.h"

#include <QtGlobal>

void ClientSlots::add(const ClientSlot& slot, const char* name, bool required)
{
    // A slot is a member of the object this registry is a base of, so it lies after it.
    const std::ptrdiff_t offset =
        reinterpret_cast<const char*>(&slot) - reinterpret_cast<const char*>(this);
    Q_ASSERT(offset > 0);
    entries_.push_back({name, offset, required});
}

const ClientSlot& ClientSlots::at(const Entry& e) const
{
    return *reinterpret_cast<const ClientSlot*>(reinterpret_cast<const char*>(this) + e.offset);
}

QStringList ClientSlots::clientSlotNames() const
{
    QStringList names;
    for (const Entry& e : entries_)
        names << QString::fromUtf8(e.name);
    return names;
}

QStringList ClientSlots::unconnectedRequired(const QString& owner) const
{
    QStringList names;
    for (const Entry& e : entries_)
        if (e.required && !at(e).connected())
            names << owner + QLatin1Char('.') + QString::fromUtf8(e.name);
    return names;
}
