seed 1
10 keydown 4
70 keyup 4
100 down 0 500 500
101 move 0 600 500
102 up 0 600 500
