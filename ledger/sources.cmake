list(APPEND MIRVAL_CORE_SOURCES
    ledger/ShortText.cpp
    ledger/Zemb.cpp
    ledger/GoodsTable.cpp
    ledger/StockFigures.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    ledger/MainView.cpp
    ledger/NoteWindow.cpp
    ledger/TFPrimName.cpp
    ledger/TFOtpName.cpp
    ledger/StockSheet.cpp
)
