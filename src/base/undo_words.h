// The words of the undo states: the UiText slots that label what each editing command did
// (Undo, Redo and the undo history show them).
#pragma once

namespace kinsheet {

enum UndoWord : int {
    UndoFileDrop = 60,
    UndoRotate = 61,
    UndoSize = 62,
    UndoAdd = 63,
    UndoMove = 64,
    UndoPattern = 65,
    UndoAlign = 66,
    UndoDelete = 67,
    UndoGroup = 68,
    UndoUngroup = 69,
    UndoFont = 70,
    UndoEdit = 71,
    UndoPaste = 72,
    UndoWrap = 73,
    UndoTextAlign = 74,
    UndoFormat = 75,
    UndoUpdate = 76,
    UndoImportImage = 77,
    UndoStyle = 78,
    UndoColour = 79,
    UndoImport = 80,
    UndoTreeLink = 81,
    UndoScale = 82,
    UndoTextRotate = 83,
    UndoLineColour = 85,
    UndoFillColour = 86,
    UndoJoin = 142,
    UndoUnjoin = 143,
};

} // namespace kinsheet
