/*
 * Passes six names to fun and prints the returned index with its name.
 */
#include <stdio.h>
#include <string.h>
#define M 6
#define N 30

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(char a[][N], int m)
{

}

int main(void)
{
    char a[M][N] = {"China", "Japan", "Switzerland", "Egypt", "Argentina", "Madagascar"};
    int k;
    k = fun(a, M);
    /* k must be within 0 to M - 1. */
    printf("%d %s\n", k, a[k]);
    return 0;
}
