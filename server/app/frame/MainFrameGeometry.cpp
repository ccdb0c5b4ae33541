#include "server/app/frame/MainFrameGeometry.h"

CMainFrameGeometry::SRect CMainFrameGeometry::WindowRect(int screenWidth, int screenHeight)
{
    const int height = static_cast<int>(screenHeight * 0.8);
    const int width = static_cast<int>(screenWidth * 0.8);
    const int top = static_cast<int>((height / 0.75 - height) / 2);
    const int left = static_cast<int>((width / 0.8 - width) / 2);
    return {left, top, width, height};
}

int CMainFrameGeometry::LeftColumnWidth(int clientWidth)
{
    return static_cast<int>(clientWidth / 6.2);
}

int CMainFrameGeometry::RightColumnWidth(int clientWidth)
{
    return clientWidth / 4;
}
