# Publishing: the workbooks become a folder a static web server serves as the content server.
list(APPEND CONTENT_SOURCES
  publish/publisher.cpp)
