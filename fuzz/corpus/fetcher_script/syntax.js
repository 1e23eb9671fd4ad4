function execute(p) {
  var = 2;
}