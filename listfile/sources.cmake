list(APPEND MIRVAL_CORE_SOURCES
    listfile/ListError.cpp
    listfile/ListCodec.cpp
)
list(APPEND MIRVAL_UI_SOURCES
)
