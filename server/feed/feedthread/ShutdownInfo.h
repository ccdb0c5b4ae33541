#pragma once

// Selects CDataFeedClient::Shutdown or Disconnect; it carries nothing the operation reads.
class CShutdownInfo {};
