/*
 * Stores refreshes in the order they were added and, for one stage, walks kRefreshOrder row by
 * row, calling each entry of that row's slot whose owner still lives; entries of destroyed owners
 * are skipped but never removed.
 */
#include "pagekit/text/RefreshList.h"

namespace pagekit::text {

void RefreshList::Add(RefreshSlot slot, const QObject* owner, std::function<void()> refresh) {
    // An empty function is ignored, so Run never has to call one.
    if (!refresh)
        return;
    // Without an owner every call appends, so a repeated set-up adds another entry to the slot.
    if (owner) {
        for (Entry& entry : entries_) {
            if (entry.owned && entry.slot == slot && entry.owner == owner) {
                entry.refresh = std::move(refresh);
                return;
            }
        }
    }
    entries_.push_back({slot, owner != nullptr, const_cast<QObject*>(owner), std::move(refresh)});
}

void RefreshList::Run(RefreshStage stage) const {
    for (const RefreshOrderRow& row : kRefreshOrder) {
        if (row.stage != stage)
            continue;
        // A refresh may add entries (a page set up again); index and copy so growth is safe.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].slot != row.slot || !Live(entries_[i]))
                continue;
            const std::function<void()> refresh = entries_[i].refresh;
            refresh();
        }
    }
}

} // namespace pagekit::text
