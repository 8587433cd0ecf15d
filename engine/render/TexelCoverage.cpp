#include "engine/render/TexelCoverage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/render/Image.h"

namespace engine {

namespace {

/// Texels a piece must spare to be worth a draw of its own.
constexpr long kPieceCost = 64L * 64L;

/// Half-open run [begin, end) along one side; empty when begin >= end.
struct Span {
    int begin = INT_MAX;
    int end = INT_MIN;

    bool empty() const { return begin >= end; }
    int length() const { return empty() ? 0 : end - begin; }
    void add(const Span& other)
    {
        if (other.empty()) return;
        begin = std::min(begin, other.begin);
        end = std::max(end, other.end);
    }
};

/// Each line's span widened by the texel around it, on the line and on both neighbours:
/// linear sampling reaches one texel beyond any texel that shows.
std::vector<Span> withMargin(const std::vector<Span>& lines, int across)
{
    const int n = int(lines.size());
    std::vector<Span> out(lines.size());
    for (int i = 0; i < n; ++i) {
        if (lines[size_t(i)].empty()) continue;
        const Span widened{std::max(0, lines[size_t(i)].begin - 1), std::min(across, lines[size_t(i)].end + 1)};
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j) out[size_t(j)].add(widened);
    }
    return out;
}

struct Piece {
    int begin, end;  // lines
    Span span;       // across them
};

/// The cheapest cut of the lines into pieces of whole steps, each drawn over the union of its
/// lines' spans, a piece costing its area and kPieceCost; steps that show nothing are left out.
std::vector<Piece> cheapestPieces(const std::vector<Span>& lines, long& cost)
{
    const int n = int(lines.size());
    const int steps = (n + TexelCoverage::kStep - 1) / TexelCoverage::kStep;
    std::vector<Span> stepSpan(static_cast<size_t>(steps));
    for (int i = 0; i < n; ++i) stepSpan[size_t(i / TexelCoverage::kStep)].add(lines[size_t(i)]);
    auto linesIn = [&](int from, int to) {
        return long(std::min(n, to * TexelCoverage::kStep) - from * TexelCoverage::kStep);
    };
    std::vector<long> best(size_t(steps) + 1, 0);
    std::vector<int> from(size_t(steps) + 1, -1);
    for (int i = 1; i <= steps; ++i) {
        best[size_t(i)] = LONG_MAX;
        if (stepSpan[size_t(i - 1)].empty()) best[size_t(i)] = best[size_t(i - 1)];
        Span joined;
        for (int j = i - 1; j >= 0; --j) {
            joined.add(stepSpan[size_t(j)]);
            if (joined.empty()) continue;
            const long c = best[size_t(j)] + linesIn(j, i) * joined.length() + kPieceCost;
            if (c < best[size_t(i)]) {
                best[size_t(i)] = c;
                from[size_t(i)] = j;
            }
        }
    }
    cost = best[size_t(steps)];
    std::vector<Piece> pieces;
    for (int i = steps; i > 0;) {
        const int j = from[size_t(i)];
        if (j < 0) {
            --i;
            continue;
        }
        Span joined;
        for (int k = j; k < i; ++k) joined.add(stepSpan[size_t(k)]);
        pieces.push_back({j * TexelCoverage::kStep, std::min(n, i * TexelCoverage::kStep), joined});
        i = j;
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

/// The largest rectangle of true cells in a grid, rows top-down (the histogram method).
TexelRect largestTrueRectangle(const std::vector<uint8_t>& cells, int columns, int rows)
{
    TexelRect best;
    std::vector<int> heights(size_t(columns) + 1, 0);
    std::vector<int> stack;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            heights[size_t(x)] = cells[size_t(y) * size_t(columns) + size_t(x)] ? heights[size_t(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= columns; ++x) {
            while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(x)]) {
                const int h = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const TexelRect candidate{left, y - h + 1, x - left, h};
                if (candidate.area() > best.area()) best = candidate;
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

long TexelCoverage::drawnArea() const
{
    long area = 0;
    for (const TexelRect& r : drawn_) area += r.area();
    return area;
}

std::shared_ptr<const TexelCoverage> TexelCoverage::of(const Image& image)
{
    if (image.empty()) return nullptr;
    const int w = image.width(), h = image.height();
    const TexelRect whole{0, 0, w, h};
    if (image.isOpaque()) return std::make_shared<const TexelCoverage>(w, h, std::vector<TexelRect>{whole}, whole);

    // One pass: the span of texels that show on every row and in every column, and which
    // whole cells are opaque throughout.
    std::vector<Span> rows(static_cast<size_t>(h)), columns(static_cast<size_t>(w));
    const int cellColumns = w / kStep, cellRows = h / kStep;
    std::vector<uint8_t> opaqueCells(size_t(cellColumns) * size_t(cellRows), 1);
    const uint8_t* data = image.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = data + size_t(y) * size_t(w) * 4;
        const bool inCells = y / kStep < cellRows;
        uint8_t* cellRow = inCells ? &opaqueCells[size_t(y / kStep) * size_t(cellColumns)] : nullptr;
        Span& span = rows[size_t(y)];
        for (int x = 0; x < w; ++x) {
            uint32_t texel;
            std::memcpy(&texel, row + size_t(x) * 4, 4);
            if (texel != 0) {
                if (span.empty()) span.begin = x;
                span.end = x + 1;
                Span& column = columns[size_t(x)];
                if (column.empty()) column.begin = y;
                column.end = y + 1;
            }
            if (cellRow && row[size_t(x) * 4 + 3] != 255 && x / kStep < cellColumns) cellRow[x / kStep] = 0;
        }
    }

    long rowCost = 0, columnCost = 0;
    const std::vector<Piece> byRows = cheapestPieces(withMargin(rows, w), rowCost);
    const std::vector<Piece> byColumns = cheapestPieces(withMargin(columns, h), columnCost);
    std::vector<TexelRect> drawn;
    if (rowCost <= columnCost) {
        for (const Piece& p : byRows) drawn.push_back({p.span.begin, p.begin, p.span.length(), p.end - p.begin});
    } else {
        for (const Piece& p : byColumns) drawn.push_back({p.begin, p.span.begin, p.end - p.begin, p.span.length()});
    }

    TexelRect opaque = largestTrueRectangle(opaqueCells, cellColumns, cellRows);
    opaque = {opaque.x * kStep, opaque.y * kStep, opaque.width * kStep, opaque.height * kStep};
    return std::make_shared<const TexelCoverage>(w, h, std::move(drawn), opaque);
}

}  // namespace engine
