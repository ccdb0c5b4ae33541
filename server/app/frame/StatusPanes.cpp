#include "server/app/frame/StatusPanes.h"

CStatusPanes::SLook CStatusPanes::FeedState(bool opened)
{
    if (opened) {
        return {"Data feed opened", kWhite, kGreen};
    }
    return {"Data feed closed", kWhite, kRed};
}

CStatusPanes::SLook CStatusPanes::Version()
{
    return {"      IB   ", kNavy, kWhite};
}
