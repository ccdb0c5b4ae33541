#include "server/app/options/CommonPageValues.h"

#include "server/app/options/RadioValue.h"
#include "server/feed/options/OptionValues.h"

SCommonPageValues SCommonPageValues::FromOptions(const COptionValues& options)
{
    SCommonPageValues values;
    values.reconnectAction = RadioIndex(options.m_reconnectAction, 2);
    values.autoLoad = options.m_autoLoad != 0 ? 1 : 0;
    values.defaultCfg = options.m_defaultCfg;
    values.autoConnect = options.m_autoConnect != 0 ? 1 : 0;
    values.sortDirection = RadioIndex(options.m_sortDirection, 2);
    values.debug = options.m_ruvSysTrace != 0 ? 1 : 0;
    return values;
}

void SCommonPageValues::ToOptions(COptionValues& options) const
{
    TakeRadio(reconnectAction, options.m_reconnectAction);
    options.m_autoLoad = autoLoad != 0 ? 1 : 0;
    options.m_defaultCfg = defaultCfg;
    options.m_autoConnect = autoConnect != 0 ? 1 : 0;
    TakeRadio(sortDirection, options.m_sortDirection);
    options.m_ruvSysTrace = debug != 0 ? 1 : 0;
}
