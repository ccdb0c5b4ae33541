#pragma once

// Where the main frame opens and how its splitter divides the client area.
class CMainFrameGeometry {
public:
    struct SRect {
        int left;
        int top;
        int width;
        int height;
    };

    // 0.8 of the screen each way, cut to integers. The left edge centres the width; the top
    // uses 0.75 where 0.8 would centre, so the window sits a little higher than the middle.
    static SRect WindowRect(int screenWidth, int screenHeight);
    // The outlook bar's column: client width / 6.2; the views' column: client width / 4.
    static int LeftColumnWidth(int clientWidth);
    static int RightColumnWidth(int clientWidth);
};
