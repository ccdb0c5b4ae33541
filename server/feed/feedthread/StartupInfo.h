#pragma once

// Selects CDataFeedClient::Startup or Connect; it carries nothing the operation reads.
class CStartupInfo {};
