1 keydown 3
2 down 0 540.5 960.25
9 up 0 540.5 960.25
10 keyup 3
