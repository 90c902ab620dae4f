#pragma once
// The caption refreshes that pages register for a language change, run slot by slot in the
// order of kRefreshOrder.
#include "pagekit/text/RefreshOrder.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace pagekit::text {

class RefreshList {
  public:
    // Adds a refresh to its slot, after the ones added to that slot before. With an owner, the
    // refresh is dropped once the owner is destroyed, and adding again for the same owner and
    // slot replaces the earlier refresh (so a set-up that runs again does not add a second one).
    void Add(RefreshSlot slot, const QObject* owner, std::function<void()> refresh);
    // Runs the slots of one stage in their order.
    void Run(RefreshStage stage) const;

  private:
    struct Entry {
        RefreshSlot slot;
        bool owned;
        QPointer<QObject> owner;
        std::function<void()> refresh;
    };
    bool Live(const Entry& entry) const { return !entry.owned || entry.owner; }
    std::vector<Entry> entries_;
};

} // namespace pagekit::text
