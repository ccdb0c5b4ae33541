#pragma once

class CQuoriantRTDoc;
class CWnd;

// "Import GlobalServer's portfolio": the list read into its dialog, and on "Import All" its
// rows made into symbols of the document with the install folder's exchange and security-type
// tables.
class CPortfolioImportCommand {
public:
    static void Run(CWnd* parent, CQuoriantRTDoc* document);
};
