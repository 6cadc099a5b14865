list(APPEND MIRVAL_CORE_SOURCES
    toolkit/GridCells.cpp
    toolkit/GridLayout.cpp
    toolkit/TextCodec.cpp
    toolkit/WindowTitle.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    toolkit/Accessibility.cpp
    toolkit/Controls.cpp
    toolkit/GroupBox.cpp
    toolkit/StringGrid.cpp
    toolkit/StringGridAccessible.cpp
    toolkit/StringGridView.cpp
    toolkit/GridEditor.cpp
    toolkit/GridInput.cpp
    toolkit/GridPainter.cpp
    toolkit/SpinEdit.cpp
    toolkit/Messages.cpp
    toolkit/Form.cpp
    toolkit/FileDialog.cpp
    toolkit/PictureStyle.cpp
    toolkit/StoredTextRules.cpp
    toolkit/PrintedTable.cpp
    toolkit/PagePainting.cpp
    toolkit/Printing.cpp
)
