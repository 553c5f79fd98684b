#pragma once

#include <string>
#include <vector>

// Diagnostic lines drawn over every frame: emptied at the start of each
// frame, drawn after the GUI, in the font "typewriter" at 18 points.
class DebugText
{
public:
    struct Item
    {
        std::string text;
        int x;
        int y;
    };

    static void CreateSingleton();
    static DebugText* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    void Clear();
    // The text with its top-left corner at (x, y), shown until the next Clear.
    void Print(int x, int y, const std::string& text);
    // Draws nothing when the font cannot be had.
    void Render() const;

    const std::vector<Item>& GetItems() const { return mItems; }

private:
    DebugText();
    DebugText(const DebugText&) = delete;
    DebugText& operator=(const DebugText&) = delete;

    static DebugText* msSingleton;

    std::vector<Item> mItems;
};
