// どこさがすン and どことおるン: the search questions with their answers, and the sliding
// route with its key, treasure and hidden blocks.
#include "worlds/class1/search_route.h"

#include <algorithm>

namespace {

constexpr int ScoreCellIndex = 40;  // (4, 4)
constexpr int RouteGapIndex = 31;   // (3, 4), the empty cell of a new stage

// Each question states where the key lies from the treasure; the answer is the asked corner
// of the asked region, so the table holds the offsets and the answer is worked out.
constexpr SearchQuestion SearchQuestions[SearchQuestionCount] = {
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "みぎしたかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::BottomRight},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "みぎうえかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::TopRight},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "ひだりしたかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::BottomLeft},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "ひだりうえかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::TopLeft},
    {{"カギはおたからの5つうえの6つみぎ…", "おたからだけさがすところの", "みぎうえかどは?"}, -5, 6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つうえの6つひだり…", "おたからだけさがすところの", "みぎうえかどは?"}, -5, -6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つしたの6つみぎ…", "おたからだけさがすところの", "みぎうえかどは?"}, 5, 6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つしたの6つひだり…", "おたからだけさがすところの", "みぎうえかどは?"}, 5, -6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つうえの6つひだり…", "おたからだけさがすところの", "ひだりしたかどは?"}, -5, -6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの5つしたの6つみぎ…", "おたからだけさがすところの", "ひだりしたかどは?"}, 5, 6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの5つしたの6つひだり…", "おたからだけさがすところの", "ひだりしたかどは?"}, 5, -6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの6つしたの7つみぎ…", "カギだけさがすところの", "ひだりうえかどは?"}, 6, 7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つしたの7つひだり…", "カギだけさがすところの", "ひだりうえかどは?"}, 6, -7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つうえの7つみぎ…", "カギだけさがすところの", "ひだりうえかどは?"}, -6, 7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つうえの7つひだり…", "カギだけさがすところの", "ひだりうえかどは?"}, -6, -7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つしたの7つひだり…", "カギだけさがすところの", "みぎしたかどは?"}, 6, -7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"カギはおたからの6つうえの7つみぎ…", "カギだけさがすところの", "みぎしたかどは?"}, -6, 7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"カギはおたからの6つうえの7つひだり…", "カギだけさがすところの", "みぎしたかどは?"}, -6, -7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"おたからはカギのうえ2みぎ3…", "りょうほうさがすところの", "ひだりしたは?"}, 2, -3, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"おたからはカギのうえ2ひだり3…", "りょうほうさがすところの", "みぎしたは?"}, 2, 3, SearchRegion::Both, SearchCorner::BottomRight},
    {{"おたからはカギのした2みぎ3…", "りょうほうさがすところの", "ひだりしたは?"}, -2, -3, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"おたからはカギのした2ひだり3…", "りょうほうさがすところの", "ひだりうえは?"}, -2, 3, SearchRegion::Both, SearchCorner::TopLeft},
    {{"カギはおたからのうえ3みぎ2…", "りょうほうさがすところの", "ひだりしたは?"}, -3, 2, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"カギはおたからのうえ3ひだり2…", "りょうほうさがすところの", "みぎしたは?"}, -3, -2, SearchRegion::Both, SearchCorner::BottomRight},
    {{"カギはおたからのした3みぎ2…", "りょうほうさがすところの", "みぎうえは?"}, 3, 2, SearchRegion::Both, SearchCorner::TopRight},
    {{"カギはおたからのした3ひだり2…", "りょうほうさがすところの", "ひだりしたは?"}, 3, -2, SearchRegion::Both, SearchCorner::BottomLeft},
};

bool OnBoard(int row, int col) { return row >= 0 && row < 9 && col >= 0 && col < 9; }

}  // namespace

const SearchQuestion& SearchQuestionAt(int index) { return SearchQuestions[index]; }

int SearchQuestionIndex(int scoreCellValue, int q) { return (scoreCellValue + q) % SearchQuestionCount; }

SearchAnswerCell SearchAnswer(int index)
{
    const SearchQuestion& question = SearchQuestions[index];
    int top = 9, bottom = -1, left = 9, right = -1;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const bool treasureFits = OnBoard(row + question.keyRowOffset, col + question.keyColOffset);
            const bool keyFits = OnBoard(row - question.keyRowOffset, col - question.keyColOffset);
            bool inRegion = false;
            switch (question.region) {
            case SearchRegion::Neither: inRegion = !treasureFits && !keyFits; break;
            case SearchRegion::TreasureOnly: inRegion = treasureFits && !keyFits; break;
            case SearchRegion::KeyOnly: inRegion = keyFits && !treasureFits; break;
            case SearchRegion::Both: inRegion = treasureFits && keyFits; break;
            }
            if (!inRegion)
                continue;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
    }
    SearchAnswerCell answer{question.region == SearchRegion::Neither ? SkipMark : SearchMark, 0, 0};
    const bool lower = question.corner == SearchCorner::BottomLeft || question.corner == SearchCorner::BottomRight;
    const bool rightSide = question.corner == SearchCorner::TopRight || question.corner == SearchCorner::BottomRight;
    answer.row = lower ? bottom : top;
    answer.col = rightSide ? right : left;
    return answer;
}

bool RouteQuestionFits(const std::uint8_t board[81], int q)
{
    const int treasure = RouteTreasureCell(q);
    const int key = RouteKeyCell(q);
    for (int cell : {treasure, key}) {
        if (cell == RouteGapIndex || cell == ScoreCellIndex || board[cell] == 0)
            return false;
    }
    return true;
}

void PlaceRoute(std::uint8_t board[81], int q)
{
    const int treasure = RouteTreasureCell(q);
    const int key = RouteKeyCell(q);
    board[treasure] = RouteTreasure;
    board[key] = RouteKey;
    for (int corner : {9 * (treasure / 9) + key % 9, 9 * (key / 9) + treasure % 9}) {
        if (corner != ScoreCellIndex && board[corner] != 0)
            board[corner] = HiddenBlock;
    }
}

void ClearSavedRoute(std::uint8_t board[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        if (cell != ScoreCellIndex && (board[cell] == RouteKey || board[cell] == RouteTreasure))
            board[cell] = RouteBlock;
    }
}

void BlockRouteKey(std::uint8_t board[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        if (cell != ScoreCellIndex && board[cell] == RouteKey)
            board[cell] = RouteBlock;
    }
}

bool CellsAdjacent(int rowA, int colA, int rowB, int colB)
{
    return (rowA == rowB && (colA - colB == 1 || colB - colA == 1)) ||
           (colA == colB && (rowA - rowB == 1 || rowB - rowA == 1));
}
