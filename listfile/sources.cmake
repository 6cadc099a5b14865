list(APPEND MIRVAL_CORE_SOURCES
    listfile/ListError.cpp
    listfile/ListCodec.cpp
    listfile/ListFile.cpp
    listfile/SafeWrite.cpp
    listfile/ListCsv.cpp
    listfile/CsvImport.cpp
    listfile/ListLock.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    listfile/FileCommands.cpp
    listfile/TFImportCsv.cpp
    listfile/CsvCommands.cpp
)
