#include "server/app/frame/OutlookBarItems.h"

const std::vector<COutlookBarItems::SFolder>& COutlookBarItems::Folders()
{
    static const std::vector<SFolder> folders = {
        {"Symbol set",
         {{"Symbol set", 0, showQuotes},
          {"Calculated symbols/indicators", 0, showComposite},
          {"Collection templates", 7, showTemplates}}},
        {"Data collection", {{"Start downloading", 4, startCollection}, {"Stop downloading", 5, stopCollection}}},
    };
    return folders;
}

COutlookBarItems::EAction COutlookBarItems::ActionOf(int folder, int item)
{
    const auto& folders = Folders();
    if (folder < 0 || folder >= static_cast<int>(folders.size())) {
        return none;
    }
    const auto& items = folders[static_cast<std::size_t>(folder)].items;
    if (item < 0 || item >= static_cast<int>(items.size())) {
        return none;
    }
    return items[static_cast<std::size_t>(item)].action;
}

int COutlookBarItems::NotificationResult(unsigned code)
{
    return code >= 2 && code <= 4 ? 1 : 0;
}
