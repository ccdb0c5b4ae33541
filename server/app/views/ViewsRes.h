#pragma once

// Column headers of the grid views (views.rc). The literal headers of the composite and
// template views have no string of their own.
#define IDS_LAST_UPDATE 1001
#define IDS_LAST_TRADE 1002
#define IDS_TOTAL_VOLUME 1003
#define IDS_LAST_BID 1004
#define IDS_LAST_ASK 1005
#define IDS_STATUS 1006
#define IDS_SYMBOL 1007
