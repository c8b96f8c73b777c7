#ifndef FRAMEWORK_OBJECT_H
#define FRAMEWORK_OBJECT_H

// The root of the framework's classes.
class CObject {
 public:
  virtual ~CObject() = default;
};

#endif
