/*
 * Passes a full 4 by 4 matrix and a lower triangular one to fun, printing each result.
 */
#include <stdio.h>
#define N 4

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(int a[][N])
{

}

int main(void)
{
    int a[N][N] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    int b[N][N] = {{2, 0, 0, 0}, {-3, 5, 0, 0}, {1, 1, 1, 0}, {7, -2, 4, 9}};
    printf("%d\n", fun(a));
    printf("%d\n", fun(b));
    return 0;
}
