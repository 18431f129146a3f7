# Spreadsheet import: the workbook reader (XLSX and XLS), the row records and the import itself.
list(APPEND CONTENT_SOURCES
  import/workbook.cpp
  import/row_check.cpp
  import/xls_formulas.cpp
  import/xls_reader.cpp
  import/xls_records.cpp)
list(APPEND CONTENT_LINKS
  quizroom_catalogue
  quizroom_platform
  PkgConfig::LIBZIP
  PkgConfig::PUGIXML
  PkgConfig::FREEXL)
